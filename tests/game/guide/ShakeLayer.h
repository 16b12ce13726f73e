#pragma once

#include "Classes/common/scene/BaseStepLayer.h"

namespace engine {
class Sprite;
}

// Dragging the shaker onto the cup pours the glitter chosen in step 2; then "next" goes on to step 4.
class ShakeLayer : public BaseStepLayer {
    DYN_DECLARE_CLASS(ShakeLayer)

public:
    static constexpr const char* kLayout = "ShakeLayer.csb";

    [[nodiscard]] static ShakeLayer* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void touchEnd(engine::ui::Widget* widget) override;

private:
    // The layout's nodes the screen uses, bound once in init.
    struct Nodes {
        engine::Node* shaker = nullptr;
        engine::Node* cup = nullptr;
        engine::Sprite* cupGlitter = nullptr;
        engine::Node* next = nullptr;
    };

    void addShakerComponent();
    void pourGlitter();

    Nodes nodes;
    // One press leads on: a second one during the transition would start a second change.
    bool buttonsArmed = true;
};
