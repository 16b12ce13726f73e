#pragma once

#include "Classes/common/base/SingleInstance.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

// The one entry point for music and effects: applies the game's two volumes, keeps the music that
// is already playing running, and plays effects after a delay.
class SoundPlayer : public SingleInstance<SoundPlayer>, public engine::Ref {
public:
    // The settings keys of the two volumes (initVolume, flushVolume).
    static constexpr const char* kSoundVolumeKey = "game_sound";
    static constexpr const char* kMusicVolumeKey = "game_music";

    int playEffect(const std::string& file);
    int playEffectLoop(const std::string& file);
    // Plays after `delay` seconds; pending effects start oldest first, whatever their delays.
    void playEffect(const std::string& file, float delay);
    void stopEffectLoop(int id);
    void stopAllEffect();

    // Does nothing when `file` is the music started last, even after stopBackGroundMusic.
    void playBackGroundMusic(const std::string& file);
    void pauseBackGroundMusic();
    void resumeBackGroundMusic();
    void stopBackGroundMusic();

    // These act on effects, by id.
    void pauseMusic(int id);
    void resumMusic(int id);

    // Applies from the next effect on.
    void setSoundV(float volume);
    // Applies to the music channel at once.
    void setMusicV(float volume);
    float getSoundV() const { return soundVolume; }
    float getMusicV() const { return musicVolume; }
    void initVolume();
    void flushVolume();
    // Back to the state of a fresh start: default volumes, no music remembered, no effect pending.
    void reset();

private:
    friend class SingleInstance<SoundPlayer>;
    SoundPlayer() = default;
    void playPendingEffect();

    std::string currentMusic;
    float soundVolume = 1.0f;
    float musicVolume = 0.8f;
    std::vector<std::string> pendingEffects;
    uint64_t pendingRequests = 0;
};
