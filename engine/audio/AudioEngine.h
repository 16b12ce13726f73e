#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioCall.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FileUtils;

// The process's sound: one music channel and any number of effects, each known by an id.
//
// Ids start at 1 and are never reused while the process lives; every play call takes the next one,
// even a call that fails, so the same calls give the same ids on every backend. A failed play
// (file not found or not decodable) is logged with its path and returns kFailedEffectId.
//
// Files are resolved through the file utilities' search paths. Every call is recorded (the most
// recent kMaxRecordedCalls of them) whichever backend plays, so a script can ask which sounds were
// started. Main thread only.
//
// The engine starts with the silent backend; the host chooses: useSilentBackend() headless,
// openDevice() with its platform's device backend in a window or a page (falls back to silent with
// one log line when no device opens). The host should return to the silent backend before it shuts
// its device down, and pauses / resumes the music when
// the application goes to the background / comes back (pauseMusic / resumeMusic).
class AudioEngine {
public:
    static constexpr int kFailedEffectId = -1;
    static constexpr size_t kMaxRecordedCalls = 4096;

    // The current runtime's, for the game's framework (Runtime.h).
    static AudioEngine* getInstance();

    // Sound files are found through `files`.
    explicit AudioEngine(const FileUtils& files);
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // --- backends: switching stops every sound of the previous backend --------------------------
    void setBackend(std::unique_ptr<AudioBackend> backend);
    void useSilentBackend();
    // Opens a platform's device backend: null, with the reason in the string, when there is no device.
    using DeviceOpener = std::function<std::unique_ptr<AudioBackend>(std::string& error)>;
    // The device backend `open` gives; false (and the silent backend) when none can be opened.
    bool openDevice(const DeviceOpener& open);
    const char* getBackendName() const { return _backend->getName(); }

    // --- music ---------------------------------------------------------------------------------
    // Starts the file from its beginning, replacing the piece playing (also when it is the same file).
    // On failure the channel is left silent.
    bool playMusic(const std::string& file, bool loop = true);
    // Keeping the data makes playing the same file again cheap.
    void stopMusic(bool releaseData = false);
    void pauseMusic();
    void resumeMusic();
    // Playing and not paused.
    bool isMusicPlaying() const { return _backend->isMusicPlaying(); }
    // Clamped to 0 ... 1; applies at once.
    void setMusicVolume(float volume);
    float getMusicVolume() const { return _musicVolume; }

    // --- effects -------------------------------------------------------------------------------
    // pan -1 (left) ... 1 (right); gain 0 ... 1 on top of the effects volume. Returns the effect's id.
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
    // Unknown or finished ids are ignored.
    void stopEffect(int id);
    void pauseEffect(int id);
    void resumeEffect(int id);
    void stopAllEffects();
    void pauseAllEffects();
    // Resumes every paused effect, also those paused one by one.
    void resumeAllEffects();
    EffectState getEffectState(int id) const { return _backend->getEffectState(id); }
    // Clamped to 0 ... 1; applies to the effects playing and those started later.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }
    // Decodes a file ahead of its first play; unloading stops the effects playing it.
    bool preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);

    // --- the record ----------------------------------------------------------------------------
    const std::deque<AudioCall>& getCalls() const { return _calls; }
    // The sequence number the next call will get: pass it to startedSince later.
    uint64_t mark() const { return _nextSequence; }
    // Files started as music or effect by calls made since the mark, in order.
    std::vector<std::string> startedSince(uint64_t mark) const;

private:
    AudioCall& record(AudioCall::Kind kind, const std::string& file = {});
    // The full path, or empty (logged) when the file cannot be found.
    std::string resolve(const std::string& file) const;

    const FileUtils& _files;
    std::unique_ptr<AudioBackend> _backend;
    int _nextEffectId = 1;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    std::deque<AudioCall> _calls;
    uint64_t _nextSequence = 1;
};

} // namespace engine
