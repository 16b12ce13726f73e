#pragma once

#include <cstdint>
#include <string>

namespace engine {

// One call made to the audio engine, as the caller made it (the file as named, not resolved).
struct AudioCall {
    enum class Kind {
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        SetMusicVolume,
        PlayEffect,
        StopEffect,
        PauseEffect,
        ResumeEffect,
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
        SetEffectsVolume,
        PreloadEffect,
        UnloadEffect,
    };

    uint64_t sequence = 0;
    Kind kind = Kind::PlayEffect;
    std::string file;
    // The effect played, stopped, paused or resumed; for a play, the failure id when it failed.
    int effectId = -1;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    float volume = 0.0f;
    bool releaseData = false;
    // For a play: the sound started (the file was found and decoded).
    bool started = false;
};

} // namespace engine
