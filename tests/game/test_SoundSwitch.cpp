/*
 * Checks SoundSwitch, which silences and restores effects and music together or singly, by key, by
 * a tap on its indicator or by direct calls. Each change is followed through the switch's own
 * state, the audio engine's volumes and the stored settings. The switch counts as on while either
 * of the two can be heard, and this decides what the next key press or tap does.
 */
#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/systemfunction/SoundSwitch.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/io/Settings.h"
#include "engine/scene/Scene.h"
#include "tests/game/support/GameTest.h"

namespace {

class SoundSwitchTest : public GameTest {
protected:
    // Sends the press and the release, so each call is one complete key stroke.
    static void pressSoundKey()
    {
        engine::EventDispatcher& dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher.dispatchKey(engine::KeyCode::SoundSwitch, true);
        dispatcher.dispatchKey(engine::KeyCode::SoundSwitch, false);
    }
    engine::Settings* settings = engine::Settings::getInstance();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    SoundSwitch* soundSwitch = SoundSwitch::getInstance();
};

TEST_F(SoundSwitchTest, TheKeyAndTheIndicatorSwitchBothVolumesAndStoreThem)
{
    soundSwitch->install();
    // The indicator is looked for in the scene after a frame has run.
    frames(1);
    engine::Node* indicator = scene->getChildByName(SoundSwitch::kIndicatorName);
    ASSERT_TRUE(indicator);
    EXPECT_TRUE(soundSwitch->isOn());

    pressSoundKey();
    EXPECT_FALSE(soundSwitch->isOn());
    // The fallback of -1 tells a stored 0 from a key that is absent.
    EXPECT_EQ(settings->getFloatForKey(SoundPlayer::kSoundVolumeKey, -1), 0.0f);
    EXPECT_EQ(settings->getFloatForKey(SoundPlayer::kMusicVolumeKey, -1), 0.0f);
    EXPECT_EQ(audio->getEffectsVolume(), 0.0f);
    EXPECT_EQ(audio->getMusicVolume(), 0.0f);

    // The indicator goes with the running scene, and a tap on it switches the sound back on.
    engine::Scene* next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(next);
    frames(2);
    ASSERT_EQ(indicator->getParent(), next);
    tapNode(indicator);
    EXPECT_TRUE(soundSwitch->isOn());
    // Switching on removes the stored zero and writes no full volume in its place, so an absent
    // key means "on".
    EXPECT_FALSE(settings->hasKey(SoundPlayer::kSoundVolumeKey));
    EXPECT_EQ(audio->getEffectsVolume(), 1.0f);
    // Compared with the player's own music volume, which need not be 1; the check below rules out
    // that both are 0.
    EXPECT_EQ(audio->getMusicVolume(), SoundPlayer::getInstance()->getMusicV());
    EXPECT_GT(audio->getMusicVolume(), 0.0f);
}

TEST_F(SoundSwitchTest, TheStoredSwitchAppliesAtStartUp)
{
    // Stored before install(), as if left by an earlier run. No frame runs before the checks, so
    // install() itself must apply the stored values.
    settings->setFloatForKey(SoundPlayer::kSoundVolumeKey, 0.0f);
    settings->setFloatForKey(SoundPlayer::kMusicVolumeKey, 0.0f);
    soundSwitch->install();
    EXPECT_FALSE(soundSwitch->isOn());
    EXPECT_EQ(audio->getEffectsVolume(), 0.0f);
    EXPECT_EQ(audio->getMusicVolume(), 0.0f);
}

TEST_F(SoundSwitchTest, EffectsAndMusicSwitchAloneAndListenersHearOfEveryChange)
{
    soundSwitch->install();
    frames(1);
    engine::Node* indicator = scene->getChildByName(SoundSwitch::kIndicatorName);
    ASSERT_TRUE(indicator);
    int announced = 0;
    auto* listener =
        engine::EventListenerCustom::create(SoundSwitch::kChangedEvent, [&](engine::EventCustom*) { ++announced; });
    engine::EventDispatcher& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher.addEventListenerWithFixedPriority(listener, 1);

    // Effects off: only their key is stored, the music plays on, and the switch counts as on.
    soundSwitch->setEffectsOn(false);
    EXPECT_EQ(settings->getFloatForKey(SoundPlayer::kSoundVolumeKey, -1), 0.0f);
    EXPECT_FALSE(settings->hasKey(SoundPlayer::kMusicVolumeKey));
    EXPECT_EQ(audio->getEffectsVolume(), 0.0f);
    EXPECT_GT(audio->getMusicVolume(), 0.0f);
    EXPECT_TRUE(soundSwitch->isOn());

    // Music off too: all quiet; the indicator's tap brings both back.
    soundSwitch->setMusicOn(false);
    EXPECT_EQ(audio->getMusicVolume(), 0.0f);
    EXPECT_FALSE(soundSwitch->isOn());
    tapNode(indicator);
    EXPECT_TRUE(soundSwitch->areEffectsOn());
    EXPECT_TRUE(soundSwitch->isMusicOn());
    // Effects off, music off and the tap make three: the tap brings back two volumes but announces
    // one change.
    EXPECT_EQ(announced, 3);

    // The music alone off, then the key: both off (one press silences everything).
    soundSwitch->setMusicOn(false);
    // Effects can still be heard, so the switch counts as on and the press turns it off; it does
    // not bring the music back.
    pressSoundKey();
    EXPECT_FALSE(soundSwitch->areEffectsOn());
    EXPECT_FALSE(soundSwitch->isMusicOn());
    // The listener's function holds a reference to the local counter, so it must be gone before
    // the test returns.
    dispatcher.removeEventListener(listener);
}

} // namespace
