#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>

namespace engine {

// Plays nothing, but keeps the state a listener would hear. With no clock, a sound has no length:
// a one-shot (effect or music) has ended when its play call returns; a loop plays until stopped.
class SilentAudioBackend : public AudioBackend {
public:
    const char* getName() const override { return "silent"; }

    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return _musicState == EffectState::Playing; }
    void setMusicVolume(float) override {}

    bool playEffect(int id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(int id) override { _loops.erase(id); }
    void pauseEffect(int id) override;
    void resumeEffect(int id) override;
    void stopAllEffects() override { _loops.clear(); }
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    EffectState getEffectState(int id) const override;
    void setEffectsVolume(float) override {}

    bool preloadEffect(const std::string&) override { return true; }
    void unloadEffect(const std::string& path) override;

private:
    struct Loop {
        std::string path;
        EffectState state;
    };
    std::map<int, Loop> _loops;
    EffectState _musicState = EffectState::Stopped;
};

} // namespace engine
