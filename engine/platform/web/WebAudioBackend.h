#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

// Plays through the browser's Web Audio (WebAudio.js): the browser decodes the files (MP3 and the
// rest it knows), effects are buffers decoded once per file, the music one streamed media element.
// Browsers keep sound off until the player first touches the page: the context is resumed then,
// music and loops started before it begin at that moment, and one-shots played before it are not
// heard (they count as played and ended, as on the silent backend). Decoding is asynchronous: a play
// of a readable file returns true and starts when its data is decoded; a file the browser cannot
// decode is logged then.
class WebAudioBackend : public AudioBackend {
public:
    // Null, with the reason in `error`, when the browser has no Web Audio.
    static std::unique_ptr<WebAudioBackend> open(std::string& error);
    ~WebAudioBackend() override;
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    const char* getName() const override { return "web_audio"; }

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

    bool preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;

private:
    WebAudioBackend() = default;
};

} // namespace engine
