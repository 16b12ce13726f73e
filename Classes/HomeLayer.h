#pragma once

#include "Classes/BaseHomeLayer.h"

#include <string>

// This game's home screen: two coffees and a cake fly in, the logo spins into place, the play
// button spins in and pulses; play starts a making run at step 1.
class HomeLayer : public BaseHomeLayer {
public:
    static constexpr const char* kLayout = "HomeLayer.csb";
    static constexpr const char* kMusic = "sound/bg.mp3";

    static HomeLayer* create();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    // Locks the layout so that no further press is taken, then leads on.
    void playClick() override;
    void showAdsCallBack() override;
    // The gallery and parents' corner buttons, then the framework's buttons.
    void touchEnd(engine::ui::Widget* widget) override;

    void cakeAction();
    void showLogo();
    void showUI();

private:
    void leaveBy(const std::string& trigger);

    // The layout's nodes the stages use, bound in init.
    struct Nodes {
        engine::Node* logo = nullptr;
        engine::Node* play = nullptr;
        engine::Node* more = nullptr;
        engine::Node* cake = nullptr;
        engine::Node* coffee0 = nullptr;
        engine::Node* coffee1 = nullptr;
    };

    Nodes nodes;
};
