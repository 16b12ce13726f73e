#pragma once

#include "Classes/common/scene/BaseStepLayer.h"

#include <string>

// The framework's home screen: after the advertising interlude, play leads on along the road's row
// to the screen registered as `nextLayerName`; the back key asks whether to leave the game.
class BaseHomeLayer : public BaseStepLayer {
public:
    static constexpr const char* kExitQuestion = "Are you sure you want to exit this game?";
    static constexpr float kExitDelay = 0.5f;

    BaseHomeLayer();

    // Starts the advertising interlude unless a full-screen advert shows already.
    virtual void showAdsCallBack() = 0;
    // Hands the start of the next screen to the advertising bridge as its completion step.
    virtual void playClick();

    void touchEnd(engine::ui::Widget* widget) override;
    bool onBack() override;

    std::string nextLayerName;
    std::string startSound = "sound/start.mp3";
    std::string privacyUrl;
};
