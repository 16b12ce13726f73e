#pragma once

#include "Classes/common/base/DynObject.h"
#include "Classes/common/scene/HintCoach.h"
#include "Classes/common/systemfunction/SystemFunction.h"
#include "engine/scene/Layer.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::ui {
class Widget;
}

class StudioLayer;

// The base of every screen layer: its layout layer, the prompt hand, background scaling, sliding
// corner buttons, a pulsing "next" button, button presses routed by node name through one
// process-wide table, and the back key.
class BaseStepLayer : public engine::Layer, public DynObject {
public:
    using ButtonHandler = std::function<void(engine::ui::Widget*)>;

    // Handlers by button name, shared by every screen and consulted before a screen's touchEnd.
    static std::unordered_map<std::string, ButtonHandler> clickBtns;
    // The back key for screens that do not override onBack.
    static std::function<bool()> keyBack;

    // An empty handler is refused; a name given again gets the new handler.
    static void insertBtnClick(const std::string& name, ButtonHandler handler);

    ~BaseStepLayer() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // A layout button was released and no clickBtns entry has its name.
    virtual void touchEnd(engine::ui::Widget* widget);
    // True when the press is consumed.
    virtual bool onBack();
    virtual void stopPrompt();

    // The uniform scale that makes the layout's "bg" cover the visible area (height first).
    float getBgAdaptScale();
    // Gives "bg" that scale (on entering, and when the visible area changes).
    void fitBackground();
    // After a change of the frame's shape, once the layouts fill the new area and "bg" covers it:
    // places again what the screen's own code placed for the old area. Nothing by default; a motion
    // under way ends where it was going.
    virtual void placeForNewArea() {}
    // Lays everything under `root` out again for the visible area: the layouts (dialogs' too) fill it,
    // the screens' backgrounds cover it, then each screen places what its own code placed.
    static void fitToVisibleArea(engine::Node* root);
    // On frames of 2048 pixels or more, lays the picture with `suffix` before its extension over the node.
    void changeHDPic(const std::string& name, const std::string& suffix);

    StudioLayer* studioLayer = nullptr;
    engine::Node* finger = nullptr;
    SystemFunction systemFunction;
    int loopSoundId = -1;
    // A pour's own sound, looping over loopSoundId (beans, glitter, powder each sound their own);
    // stopped with the screen's sounds, and when the screen goes.
    int pourSoundId = -1;
    std::vector<std::string> slideButtons{"btn_home", "btn_more"};
    // Brings the hint for what the screen waits for back when nothing moves on.
    HintCoach hintCoach{*this};

private:
    void routeButton(engine::ui::Widget* widget);
    void slideInButtons();
    void animateNextButton();

    bool backKeyRegistered = false;
    // The visible area the screen was last laid out for. One that comes back from under a pushed
    // screen after the frame changed shape is laid out again, with the rest of its scene.
    engine::Size laidOutFor;
};
