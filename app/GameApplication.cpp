#include "app/GameApplication.h"

#include "Classes/LoadingLayer.h"
#include "Classes/common/scene/ScreenCatalogue.h"
#include "Classes/common/systemfunction/SoundSwitch.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/scene/Scene.h"

namespace {

// The start screen enters through a transition, as every screen after the first does on the road.
constexpr float kStartFadeSeconds = 0.2f;

} // namespace

bool GameApplication::isKnownName(const std::string& name)
{
    return ScreenCatalogue::find(name) != nullptr;
}

std::string GameApplication::describeKnownNames()
{
    std::string text = "the screens:";
    for (const ScreenEntry& screen : ScreenCatalogue::entries())
        text += " " + screen.name;
    return text;
}

engine::Scene* GameApplication::createFirstScene()
{
    if (_startScreen.empty())
        return AppDelegate::createFirstScene();
    const ScreenEntry* entry = ScreenCatalogue::find(_startScreen);
    BaseStepLayer* screen = entry ? entry->create() : nullptr;
    engine::Scene* scene = screen ? engine::Scene::create() : nullptr;
    if (!scene) {
        _startError = "no screen of the game could be made from '" + _startScreen + "'";
        return nullptr;
    }
    scene->addChild(screen);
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
