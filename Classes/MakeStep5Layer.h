#pragma once

#include "Classes/common/scene/BaseMakeLayer.h"
#include "engine/base/Color.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class Sprite;
} // namespace engine

class TouchMoveComponent;

// Step 5: the finished coffee arcs in, and the player drags one of eighteen garlands out of the list
// onto the cup. The garland sparkles and leaves, a topping container bounces in, and dragged onto the
// cup it pours the garland over the rising cup. Then "next" goes on to the decoration and "reset"
// starts this step again.
class MakeStep5Layer : public BaseMakeLayer {
    DYN_DECLARE_CLASS(MakeStep5Layer)

public:
    MakeStep5Layer();

    bool init() override;
    // "btn_next" and "btn_reset", once the pour has finished; the first press uses the chance up.
    void touchEnd(engine::ui::Widget* widget) override;

    // The topping container may be dragged onto the cup; the garland chosen is `index`.
    // The topping container may be dragged onto the cup; the drag is returned.
    TouchMoveComponent* addCompot(int index);
    // The pour of garland `index`.
    void addGarland(int index);

    // The two stream pictures of the garland index.
    static std::vector<std::string> streamFrames(int garlandIndex);
    // The colour the garland index's stream is tinted: its cream's or its sauce's (white for an
    // index no list has).
    static engine::Color3B streamColour(int garlandIndex);
    // The topping container that pours the garland index: its picture is drawn for the garland's
    // family (a piping bag of cream, a squeeze bottle of sauce), the same family as its stream.
    static std::string containerPicture(int garlandIndex);
    bool areButtonsReady() const { return buttonsReady; }

protected:
    void showEntrance() override;
    void cellTouchBegan(engine::ui::Widget* cell) override;
    void cellDropped(engine::ui::Widget* cell) override;

private:
    // The layout's nodes the stages use, bound in init.
    struct Nodes {
        engine::Node* cup = nullptr;
        engine::Sprite* coffee = nullptr;
        engine::Node* cupFront = nullptr;
        engine::Node* cupLimit = nullptr;
        engine::ParticleSystem* cupSteam = nullptr;
        std::array<engine::Node*, 3> cupSparkleSpots{};
        engine::Sprite* container = nullptr;
        engine::Node* pourStart = nullptr;
        engine::Node* pourEnd = nullptr;
        engine::Node* stream = nullptr;
        engine::Node* next = nullptr;
        engine::Node* reset = nullptr;
    };

    void decorateCup();
    void bringContainer(int index);
    void startPouring(int index);
    void pourFinished();
    void showButtons();

    Nodes nodes;
    // Where the layout puts the topping container.
    engine::Vec2 containerHome;
    bool buttonsReady = false;
};
