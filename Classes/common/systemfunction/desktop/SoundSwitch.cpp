/*
 * Turns all the game's sound off and on, by a key or by a corner button that also shows the state.
 * SoundPlayer holds the volumes: on or off is read from them each time, then passed to the
 * AudioEngine and shown as a picture. install() has to come first, since it loads the volumes and
 * sets up the key listener and the button. After that a repeating task carries the button from
 * scene to scene.
 */
#include "Classes/common/systemfunction/desktop/SoundSwitch.h"

#include "Classes/common/base/SoundPlayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/io/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/timing/Scheduler.h"

namespace {

const char* const kOnPicture = "png/ui/sound_on.png";
const char* const kOffPicture = "png/ui/sound_off.png";
// Tucked into the bottom-left corner, beside the screens' buttons; as large as they are, so a small
// finger that finds it can switch the sound back on.
constexpr float kIndicatorSide = 100.0f;
constexpr float kIndicatorMargin = 4.0f;
constexpr int kIndicatorZOrder = 10000;
// Before the screens' own key listeners.
constexpr int kKeyPriority = -100;

} // namespace

SoundSwitch* SoundSwitch::getInstance()
{
    // Made on first use and never deleted, so the callbacks that capture `this` stay valid.
    static SoundSwitch* instance = new SoundSwitch();
    return instance;
}

bool SoundSwitch::isOn() const
{
    // One volume above zero is enough: with effects at 0 and music at 0.5 the sound is on, and the
    // next toggle silences both.
    const SoundPlayer* player = SoundPlayer::getInstance();
    return player->getSoundV() > 0.0f || player->getMusicV() > 0.0f;
}

void SoundSwitch::install()
{
    SoundPlayer::getInstance()->initVolume();
    applyVolumes();

    engine::Director* director = engine::Director::getInstance();
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::KeyCode code, engine::EventKeyboard*) {
        if (code == engine::KeyCode::SoundSwitch)
            toggle();
    };
    director->getEventDispatcher().addEventListenerWithFixedPriority(listener, kKeyPriority);

    _indicator = engine::ui::Button::create(kOnPicture);
    // Without the button the key still works. Leaving here also keeps followRunningScene(), which
    // uses the button unchecked, from being scheduled.
    if (!_indicator)
        return;
    _indicator->setName(kIndicatorName);
    _indicator->setAnchorPoint({0, 0});
    // A picture 200 wide gets scale 0.5. The floor of 1 prevents a division by zero when the width
    // is 0.
    _indicator->setScale(kIndicatorSide / std::max(1.0f, _indicator->getContentSize().width));
    _indicator->addClickEventListener([this](engine::Ref*) { toggle(); });
    showState();
    director->getScheduler().schedule([this](float) { followRunningScene(); }, this, "SoundSwitch::follow", 0.0f,
                                      engine::Scheduler::kRepeatForever, 0.0f, false);
    followRunningScene();
}

void SoundSwitch::toggle()
{
    SoundPlayer* player = SoundPlayer::getInstance();
    if (isOn()) {
        player->setSoundV(0.0f);
        player->setMusicV(0.0f);
        player->flushVolume();
    } else {
        // Back to the sound player's own defaults.
        engine::Settings* settings = engine::Settings::getInstance();
        // Both stored values go before initVolume() runs, or it would find the zeros again.
        settings->deleteValueForKey(SoundPlayer::kSoundVolumeKey);
        settings->deleteValueForKey(SoundPlayer::kMusicVolumeKey);
        player->initVolume();
    }
    applyVolumes();
    showState();
    engine::log("SoundSwitch: sound %s", isOn() ? "on" : "off");
}

void SoundSwitch::applyVolumes()
{
    const SoundPlayer* player = SoundPlayer::getInstance();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // Effects already playing (loops) follow at once, as the music does.
    audio->setEffectsVolume(player->getSoundV());
    audio->setMusicVolume(player->getMusicV());
}

void SoundSwitch::showState()
{
    if (_indicator)
        _indicator->loadTextures(isOn() ? kOnPicture : kOffPicture);
}

// The indicator belongs to no screen: it moves onto whichever scene runs.
void SoundSwitch::followRunningScene()
{
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    // Nothing to do between scenes or while the button already sits on the running one.
    if (!running || _indicator->getParent() == running)
        return;
    _indicator->removeFromParent();
    const engine::Vec2 origin = director->getVisibleOrigin();
    _indicator->setPosition(origin + engine::Vec2(kIndicatorMargin, kIndicatorMargin));
    running->addChild(_indicator.get(), kIndicatorZOrder);
}
