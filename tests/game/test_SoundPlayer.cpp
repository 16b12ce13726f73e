/*
 * Checks SoundPlayer by what reaches the audio engine: the files started since a mark, the volumes
 * in force and the last recorded call. The tests cover the queue of delayed effects, the refusal
 * to restart the same music, the moment a volume takes effect and the storing of volumes in the
 * settings.
 */
#include "Classes/common/base/SoundPlayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/Settings.h"
#include "tests/game/support/GameTest.h"

#include <string>
#include <vector>

namespace {

using Files = std::vector<std::string>;
const std::string kClick = "sound/general/button_general.mp3";
const std::string kSelect = "sound/general/select.mp3";
const std::string kOpen = "sound/general/pop_up_open.mp3";

class SoundPlayerTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // Taken after the base's set-up, so that started() leaves out sounds recorded before the
        // test.
        mark = audio->mark();
    }
    Files started() { return audio->startedSince(mark); }

    SoundPlayer* player = SoundPlayer::getInstance();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    uint64_t mark = 0;
};

TEST_F(SoundPlayerTest, DelayedEffectsPlayOldestFirstWhateverTheirDelays)
{
    player->playEffect(kClick, 1.0f);
    player->playEffect(kSelect, 0.5f);
    seconds(0.45f);
    EXPECT_EQ(started(), Files{});
    seconds(0.1f);
    // After 0.55 s the 0.5 s delay is over, but the effect heard is kClick, which was asked for
    // first with 1.0 s. The delays set the moments, the order of the calls sets the files; kSelect
    // follows at the 1.0 s moment.
    EXPECT_EQ(started(), Files{kClick});
    seconds(0.5f);
    EXPECT_EQ(started(), (Files{kClick, kSelect}));
}

TEST_F(SoundPlayerTest, TheSameMusicIsNotRestartedEvenAfterAStop)
{
    const std::string music = "sound/general/loading_3.mp3";
    player->playBackGroundMusic(music);
    player->playBackGroundMusic(music);
    EXPECT_EQ(started(), Files{music});
    EXPECT_FLOAT_EQ(audio->getMusicVolume(), 0.8f);
    player->stopBackGroundMusic();
    player->playBackGroundMusic(music);
    // Still one start: the player remembers the file across the stop, so asking for it again
    // leaves the music silent.
    EXPECT_EQ(started(), Files{music});
    EXPECT_FALSE(audio->isMusicPlaying());
}

TEST_F(SoundPlayerTest, VolumesApplyWhenTheySay)
{
    player->setSoundV(0.3f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f); // from the next effect on
    const int id = player->playEffectLoop(kOpen);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.3f);
    EXPECT_TRUE(audio->getCalls().back().loop);
    player->stopEffectLoop(id);
    EXPECT_EQ(audio->getCalls().back().kind, engine::AudioCall::Kind::StopEffect);
    EXPECT_EQ(audio->getCalls().back().effectId, id);

    player->setMusicV(0.5f);
    EXPECT_FLOAT_EQ(audio->getMusicVolume(), 0.5f); // at once
}

TEST_F(SoundPlayerTest, StoredVolumesUseTheirKeysAndDefaults)
{
    // Nothing is stored yet, so this gives the defaults, 1.0 for effects and 0.8 for music.
    player->initVolume();
    EXPECT_FLOAT_EQ(player->getSoundV(), 1.0f);
    EXPECT_FLOAT_EQ(player->getMusicV(), 0.8f);
    player->setSoundV(0.25f);
    player->setMusicV(0.5f);
    player->flushVolume();
    EXPECT_FLOAT_EQ(engine::Settings::getInstance()->getFloatForKey("game_sound"), 0.25f);
    EXPECT_FLOAT_EQ(engine::Settings::getInstance()->getFloatForKey("game_music"), 0.5f);
    // Changes the volume in memory without a flush, so the 0.25 read below can only have come from
    // the settings.
    player->setSoundV(1.0f);
    player->initVolume();
    EXPECT_FLOAT_EQ(player->getSoundV(), 0.25f);
}

} // namespace
