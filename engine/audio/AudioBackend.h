#pragma once

#include <string>

namespace engine {

enum class EffectState { Stopped, Playing, Paused };

// What plays the sound. The audio engine hands every backend resolved file paths and the effect
// ids it has chosen, so ids and the record of calls are the same whichever backend plays.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* getName() const = 0;

    // Starting music replaces the piece playing; false when the file cannot be decoded.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Playing and not paused.
    virtual bool isMusicPlaying() const = 0;
    // 0 ... 1.
    virtual void setMusicVolume(float volume) = 0;

    // pan: -1 left ... 1 right; gain 0 ... 1, scaled by the effects volume.
    virtual bool playEffect(int id, const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void pauseEffect(int id) = 0;
    virtual void resumeEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual EffectState getEffectState(int id) const = 0;
    // 0 ... 1, applied to the effects playing and to those started later.
    virtual void setEffectsVolume(float volume) = 0;

    virtual bool preloadEffect(const std::string& path) = 0;
    // Stops the effects playing that file.
    virtual void unloadEffect(const std::string& path) = 0;
};

} // namespace engine
