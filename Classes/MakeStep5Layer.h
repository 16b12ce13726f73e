#pragma once

#include "Classes/common/scene/BaseMakeLayer.h"

#include <string>
#include <vector>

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
    bool areButtonsReady() const { return buttonsReady; }

protected:
    void showEntrance() override;
    void cellTouchBegan(engine::ui::Widget* cell) override;
    void cellDropped(engine::ui::Widget* cell) override;

private:
    void decorateCup();
    void bringContainer(int index);
    void startPouring(int index);
    void pourFinished();
    void showButtons();

    // Where the layout puts the topping container.
    engine::Vec2 containerHome;
    bool buttonsReady = false;
};
