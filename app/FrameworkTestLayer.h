#pragma once

#include "Classes/common/scene/BaseStepLayer.h"

namespace engine {
class Scene;
}

// The built-in "framework-test" screen: a screen on the game's own base with a layout.
//   btn_next     asks "Shall we go on?"; yes moves the glitter choice on by one
//   btn_home     the start-over question, through the process-wide button table
//   btn_privacy  opens the privacy page through the platform bridge
// The back key asks the start-over question too. Every answer is logged and shown in "status".
class FrameworkTestLayer : public BaseStepLayer {
public:
    // Sets the game's search paths and design resolution first, as the game's start-up does.
    static engine::Scene* createScene();
    static FrameworkTestLayer* create();
    bool init() override;
    void touchEnd(engine::ui::Widget* widget) override;

private:
    void ask(const std::string& question, const std::function<void(int)>& onAnswer);
};
