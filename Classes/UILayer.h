#pragma once

#include "Classes/common/scene/BaseStepLayer.h"

// The overlay every making step lays over its layout: a home button that asks whether to start over
// and goes straight home on yes, and a more-games button.
class UILayer : public BaseStepLayer {
    DYN_DECLARE_CLASS(UILayer)

public:
    static constexpr const char* kLayout = "UILayer.csb";
    static constexpr const char* kStartOverQuestion = "Are you sure you want to start over?";

    static UILayer* create();
    bool init() override;
    void touchEnd(engine::ui::Widget* widget) override;

    // Home at once, without a transition, with input switched on again.
    static void returnHome();
};
