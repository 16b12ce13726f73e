#pragma once

#include "Classes/common/scene/BaseStepLayer.h"

#include <array>
#include <string>
#include <vector>

// The first screen: a tent unrolls, a girl jumps in, three groups of foods pop up, the logo fades in,
// and 8 s after it started running it hands over to the home screen and installs the game's
// process-wide button and back-key handlers. Where the rest of the resource files is still on its way
// (the browser), the opening plays on until it has come.
class LoadingLayer : public BaseStepLayer {
public:
    static constexpr const char* kLayout = "loading_android/LoadingScene.csb";
    static constexpr float kHandOverDelay = 8.0f;
    // The foods of a group, "donut0" to "donut2".
    static constexpr int kPiecesPerGroup = 3;
    static constexpr const char* kStartOverQuestion = "Do you want to start over with a new game?";

    static LoadingLayer* create();
    bool init() override;

    void showFood(const std::string& unused);
    // The hand-over to the home screen, once every resource file is there.
    void enCallBack();

    // "btn_more" opens the more-games page, "btn_home" and the back key ask whether to start over.
    // The handlers hold nothing of the loading screen, which is gone soon after it installs them.
    static void installGlobalHandlers();
    // Asks "Do you want to start over with a new game?" on the running scene; yes goes home.
    static void askStartOver();

private:
    // The layout's nodes the stages use, bound in init; `foods` holds each group's pieces ("donut0", ...).
    struct Nodes {
        engine::Node* options = nullptr;
        engine::Node* tent = nullptr;
        engine::Node* girl = nullptr;
        engine::Node* logo = nullptr;
        std::vector<std::array<engine::Node*, kPiecesPerGroup>> foods;
    };

    void handOver();
    void showGirl();
    void showFoodGroup(const std::array<engine::Node*, kPiecesPerGroup>& pieces);

    std::vector<std::string> foodNames{"donut", "BBQ", "cupcake"};
    Nodes nodes;
};
