/*
 * Passes music and effect requests to the audio engine with the two stored volumes. The effects
 * volume is handed over at each effect start, the music volume when a track starts or setMusicV is
 * called. Delayed effects wait in a queue, and each scheduler timer that fires takes one file from
 * its front.
 */
#include "Classes/common/base/SoundPlayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/io/Settings.h"
#include "engine/timing/Scheduler.h"

namespace {

constexpr float kDefaultSoundVolume = 1.0f;
constexpr float kDefaultMusicVolume = 0.8f;

engine::AudioEngine& audio()
{
    return *engine::AudioEngine::getInstance();
}

} // namespace

int SoundPlayer::playEffect(const std::string& file)
{
    audio().setEffectsVolume(soundVolume);
    return audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

int SoundPlayer::playEffectLoop(const std::string& file)
{
    audio().setEffectsVolume(soundVolume);
    return audio().playEffect(file, true, 1.0f, 0.0f, 1.0f);
}

// Timers and files are not paired. If A is asked for with a delay of 2 seconds and then B with 1,
// A plays after 1 second and B after 2.
void SoundPlayer::playEffect(const std::string& file, float delay)
{
    pendingEffects.push_back(file);
    // One timer per request: rescheduling one key would replace the earlier request's timing.
    const std::string key = "SoundPlayer::pendingEffect#" + std::to_string(++pendingRequests);
    engine::Director::getInstance()->getScheduler().schedule([this](float) { playPendingEffect(); }, this, key, 0.0f, 0,
                                                             delay, false);
}

void SoundPlayer::playPendingEffect()
{
    if (pendingEffects.empty())
        return;
    std::string file = pendingEffects.front();
    pendingEffects.erase(pendingEffects.begin());
    playEffect(file);
}

void SoundPlayer::stopEffectLoop(int id)
{
    audio().stopEffect(id);
}

void SoundPlayer::stopAllEffect()
{
    audio().stopAllEffects();
}

// The remembered name changes only here and in reset, so asking again for the same file does not
// restart the track.
void SoundPlayer::playBackGroundMusic(const std::string& file)
{
    if (file == currentMusic)
        return;
    currentMusic = file;
    audio().stopMusic(false);
    audio().setMusicVolume(musicVolume);
    audio().playMusic(file, true);
}

void SoundPlayer::pauseBackGroundMusic()
{
    audio().pauseMusic();
}

void SoundPlayer::resumeBackGroundMusic()
{
    audio().resumeMusic();
}

void SoundPlayer::stopBackGroundMusic()
{
    audio().stopMusic(false);
}

void SoundPlayer::pauseMusic(int id)
{
    audio().pauseEffect(id);
}

void SoundPlayer::resumMusic(int id)
{
    audio().resumeEffect(id);
}

void SoundPlayer::setSoundV(float volume)
{
    soundVolume = volume;
}

void SoundPlayer::setMusicV(float volume)
{
    musicVolume = volume;
    audio().setMusicVolume(volume);
}

// Only the stored values change here: a music track already playing keeps its volume until
// setMusicV or the next track. A key that was never saved gives the default, 1.0 for effects and
// 0.8 for music.
void SoundPlayer::initVolume()
{
    engine::Settings* settings = engine::Settings::getInstance();
    soundVolume = settings->getFloatForKey(kSoundVolumeKey, kDefaultSoundVolume);
    musicVolume = settings->getFloatForKey(kMusicVolumeKey, kDefaultMusicVolume);
}

void SoundPlayer::flushVolume()
{
    engine::Settings* settings = engine::Settings::getInstance();
    settings->setFloatForKey(kSoundVolumeKey, soundVolume);
    settings->setFloatForKey(kMusicVolumeKey, musicVolume);
    settings->flush();
}

// The timers go together with the queue, so no old timer can take a file queued later. Sounds
// already playing and the saved settings are left alone, and pendingRequests keeps counting, so
// timer keys are not reused.
void SoundPlayer::reset()
{
    engine::Director::getInstance()->getScheduler().unscheduleAllForTarget(this);
    pendingEffects.clear();
    currentMusic.clear();
    soundVolume = kDefaultSoundVolume;
    musicVolume = kDefaultMusicVolume;
}
