/*
 * Switches sound by rewriting stored volumes and letting everything else follow from them. A
 * change first goes to the settings, from which the sound player refreshes its volumes; only then
 * are these pushed to the audio engine, shown on the indicator and announced by an event. No
 * separate on/off flag is kept here, so the player's volumes decide every answer. One button
 * serves all screens and is moved to the running scene by a scheduled check.
 */
#include "Classes/common/systemfunction/SoundSwitch.h"

#include "Classes/common/base/SoundPlayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/io/Settings.h"
#include "engine/runtime/Runtime.h"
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
    return &engine::Runtime::current().single<SoundSwitch>([] { return new SoundSwitch(); });
}

engine::Rect SoundSwitch::cornerBox()
{
    // 4 + 100 + 4 gives a box 108 points on a side.
    const float side = kIndicatorMargin + kIndicatorSide + kIndicatorMargin;
    return {engine::Director::getInstance()->getVisibleOrigin(), {side, side}};
}

bool SoundSwitch::isOn() const
{
    return areEffectsOn() || isMusicOn();
}

bool SoundSwitch::areEffectsOn() const
{
    return SoundPlayer::getInstance()->getSoundV() > 0.0f;
}

bool SoundSwitch::isMusicOn() const
{
    return SoundPlayer::getInstance()->getMusicV() > 0.0f;
}

void SoundSwitch::install()
{
    // The player has to load its volumes first, as applyVolumes passes on whatever it holds.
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
    // Without the picture the key still works: its listener is already registered, and refresh
    // skips a missing indicator.
    if (!_indicator)
        return;
    _indicator->setName(kIndicatorName);
    _indicator->setAnchorPoint({0, 0});
    // The scale comes from the width alone: a picture 200 wide gets 0.5. The lower bound of 1
    // avoids a division by zero for an empty one.
    _indicator->setScale(kIndicatorSide / std::max(1.0f, _indicator->getContentSize().width));
    _indicator->addClickEventListener([this](engine::Ref*) { toggle(); });
    refresh();
    director->getScheduler().schedule([this](float) { followRunningScene(); }, this, "SoundSwitch::follow", 0.0f,
                                      engine::Scheduler::kRepeatForever, 0.0f, false);
    // Places the indicator now if a scene is already running, without waiting for the scheduler's
    // first call.
    followRunningScene();
}

void SoundSwitch::toggle()
{
    // With only the music on, isOn is true, so the first toggle silences both and the next turns
    // both on; the earlier mix is not remembered.
    const bool on = !isOn();
    store(SoundPlayer::kSoundVolumeKey, on);
    store(SoundPlayer::kMusicVolumeKey, on);
    announce();
}

void SoundSwitch::setEffectsOn(bool on)
{
    store(SoundPlayer::kSoundVolumeKey, on);
    announce();
}

void SoundSwitch::setMusicOn(bool on)
{
    store(SoundPlayer::kMusicVolumeKey, on);
    announce();
}

void SoundSwitch::store(const char* key, bool on)
{
    engine::Settings* settings = engine::Settings::getInstance();
    // On is the sound player's own default, so a later default change reaches every player.
    if (on)
        settings->deleteValueForKey(key);
    else
        settings->setFloatForKey(key, 0.0f);
    settings->flush();
    // The player must take up the new setting here, because announce reads the volumes back from
    // it.
    SoundPlayer::getInstance()->initVolume();
}

void SoundSwitch::announce()
{
    applyVolumes();
    refresh();
    engine::log("SoundSwitch: effects %s, music %s", areEffectsOn() ? "on" : "off", isMusicOn() ? "on" : "off");
    // Sent last, so a listener that asks for the state already gets the new one.
    engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(kChangedEvent);
}

void SoundSwitch::applyVolumes()
{
    const SoundPlayer* player = SoundPlayer::getInstance();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // Effects already playing (loops) follow at once, as the music does.
    audio->setEffectsVolume(player->getSoundV());
    audio->setMusicVolume(player->getMusicV());
}

void SoundSwitch::refresh()
{
    if (_indicator)
        _indicator->loadTextures(isOn() ? kOnPicture : kOffPicture);
}

// The indicator belongs to no screen: it moves onto whichever scene runs.
void SoundSwitch::followRunningScene()
{
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    // Most calls end here, as the parent changes only with the scene. The indicator needs no null
    // check: install schedules this only after creating it.
    if (!running || _indicator->getParent() == running)
        return;
    // A node can have one parent, so it leaves the old scene first; _indicator's own reference
    // keeps it alive in between.
    _indicator->removeFromParent();
    const engine::Vec2 origin = director->getVisibleOrigin();
    _indicator->setPosition(origin + engine::Vec2(kIndicatorMargin, kIndicatorMargin));
    running->addChild(_indicator.get(), kIndicatorZOrder);
}
