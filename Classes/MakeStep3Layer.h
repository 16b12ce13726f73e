#pragma once

#include "Classes/common/scene/BaseStepLayer.h"

#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class Sprite;
} // namespace engine

class TouchMoveComponent;

// Step 3: the cup and the box of the chosen glitter fly in; the child drags the box onto the cup, where
// it tips over and pours in streams of the glitter's colours while the glitter rises in the cup. Then
// "btn_next" goes on to step 4 and "btn_reset" back to step 2.
class MakeStep3Layer : public BaseStepLayer {
    DYN_DECLARE_CLASS(MakeStep3Layer)

public:
    static constexpr const char* kLayout = "MakeStep3Layer.csb";

    static MakeStep3Layer* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    // One press is handled: "btn_next" or "btn_reset" changes the scene; any other name only disarms.
    void touchEnd(engine::ui::Widget* widget) override;

    // The stages, each started once by the one before: the arrival, the drag, the pour.
    void showUI();
    // The box may be dragged onto the cup; the drag is returned.
    TouchMoveComponent* addCompoent();
    void showAddChicos();

    // The stream textures of a glitter, colour 0, 1, ... 9, up to the first missing file.
    static std::vector<std::string> getImage(int glitterIndex);

    // One stream per texture of the chosen glitter, children of the box, once the pour has begun.
    const std::vector<engine::ParticleSystem*>& getPourParticles() const { return pourParticles; }

private:
    // The layout's nodes the stages use, bound in init.
    struct Nodes {
        engine::Node* box = nullptr;
        engine::Node* boxInside = nullptr;
        engine::Node* overCup = nullptr;
        engine::Node* pour = nullptr;
        engine::Node* cup = nullptr;
        engine::Node* cupFront = nullptr;
        engine::Node* next = nullptr;
        engine::Node* reset = nullptr;
    };

    void fillBox();
    void endPour();
    void celebrate();
    void showButtons();

    Nodes nodes;

    bool buttonsArmed = false;
    std::vector<engine::ParticleSystem*> pourParticles;
    engine::Sprite* boxGlitter = nullptr;
};
