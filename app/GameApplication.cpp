/*
 * Starts the game at its usual loading screen or at a screen given by name. A name is looked up
 * first among the screens with a create function listed here, then among the registered classes.
 * If no screen results, the reason is stored and the launch is reported as failed.
 */
#include "GameApplication.h"

#include "BaseStepLayer.h"
#include "Director.h"
#include "DynObject.h"
#include "EatLayer.h"
#include "HomeLayer.h"
#include "LoadingLayer.h"
#include "Scene.h"
#include "SoundSwitch.h"
#include "TransitionCrossFade.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The start screen enters through a transition, as every screen after the first does on the road.
constexpr float kStartFadeSeconds = 0.2f;

struct DirectScreen {
    const char* name;
    std::function<BaseStepLayer*()> create;
};

// The one list used for creating, checking and describing names, so a screen added here is known
// to all three.
const std::vector<DirectScreen>& directScreens()
{
    static const std::vector<DirectScreen> screens{
        {"LoadingLayer", [] { return LoadingLayer::create(); }},
        {"HomeLayer", [] { return HomeLayer::create(); }},
        {"EatLayer", [] { return EatLayer::create(); }},
    };
    return screens;
}

BaseStepLayer* createStartScreen(const std::string& name)
{
    for (const DirectScreen& screen : directScreens())
        if (name == screen.name)
            return screen.create();
    // The cast gives null for a registered class that is not a screen, which createFirstScene()
    // reports as an error.
    return dynamic_cast<BaseStepLayer*>(DynObject::createDynObject(name));
}

} // namespace

bool GameApplication::isKnownName(const std::string& name)
{
    for (const DirectScreen& screen : directScreens())
        if (name == screen.name)
            return true;
    // Being registered is enough here, so a name may pass this check and still fail in
    // createStartScreen().
    const std::vector<std::string> registered = DynObject::registeredClassNames();
    return std::find(registered.begin(), registered.end(), name) != registered.end();
}

std::string GameApplication::describeKnownNames()
{
    std::string text = "the screens made directly:";
    for (const DirectScreen& screen : directScreens())
        text += std::string(" ") + screen.name;
    text += "; the registered classes:";
    for (const std::string& name : DynObject::registeredClassNames())
        text += " " + name;
    return text;
}

engine::Scene* GameApplication::createFirstScene()
{
    if (_startScreen.empty())
        return AppDelegate::createFirstScene();
    BaseStepLayer* screen = createStartScreen(_startScreen);
    // No scene is made without a screen, so one test below covers both failures.
    engine::Scene* scene = screen ? engine::Scene::create() : nullptr;
    if (!scene) {
        _startError = "no screen of the game could be made from '" + _startScreen + "'";
        return nullptr;
    }
    scene->addChild(screen);
    // Starting elsewhere skips the loading screen's hand-over, so its handlers are installed here.
    LoadingLayer::installGlobalHandlers();
    return engine::TransitionCrossFade::create(kStartFadeSeconds, scene);
}

bool GameApplication::applicationDidFinishLaunching()
{
    // The stored error is tested as well as the base's result, so a start screen that could not be
    // made stops the launch. The sound switch is installed only after success.
    if (!AppDelegate::applicationDidFinishLaunching() || !_startError.empty())
        return false;
    // The desktop's own: M and the corner indicator switch the sound; the stored switch applies now.
    SoundSwitch::getInstance()->install();
    return true;
}
