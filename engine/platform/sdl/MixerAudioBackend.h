#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class PeakLimiter;

// Plays through SDL2_mixer on the default audio device: MP3, OGG and WAV. Effects play on a fixed
// set of mixer channels; when every channel is busy the oldest one-shot gives way, and when every
// channel holds a loop the new effect is refused. The mixer cannot change pitch: the value is
// accepted (and recorded by the engine) but the effect plays at its own pitch. The mix is summed in
// floats and limited (PeakLimiter) in the mixer's post-mix hook, so it never clips.
class MixerAudioBackend : public AudioBackend {
public:
    static constexpr int kEffectChannels = 32;

    // Null, with the reason in `error`, when no device can be opened.
    static std::unique_ptr<MixerAudioBackend> open(std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    const char* getName() const override { return "sdl2_mixer"; }

    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    bool playEffect(int id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(int id) override;
    void pauseEffect(int id) override;
    void resumeEffect(int id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    EffectState getEffectState(int id) const override;
    void setEffectsVolume(float volume) override;

    bool preloadEffect(const std::string& path) override { return loadChunk(path) != nullptr; }
    void unloadEffect(const std::string& path) override;

private:
    // Who plays on a mixer channel; the entry stays after the sound ends, until the channel is reused.
    struct Channel {
        int effectId = 0;
        bool loop = false;
        float gain = 1.0f;
        uint64_t startOrder = 0;
    };

    MixerAudioBackend() = default;
    Mix_Chunk* loadChunk(const std::string& path);
    // A free channel, or the one whose sound gives way; -1 when every channel holds a loop.
    int takeChannel();
    // The channel still playing (or paused on) that effect, or -1.
    int channelOf(int effectId) const;
    int channelVolume(float gain) const;

    std::map<std::string, Mix_Chunk*> _chunks;
    std::vector<Channel> _channels;
    uint64_t _startCounter = 0;
    float _effectsVolume = 1.0f;
    _Mix_Music* _music = nullptr;
    std::string _musicPath;
    std::unique_ptr<PeakLimiter> _limiter;
};

} // namespace engine
