/*
 * Passes music and effect calls on to one replaceable backend while keeping what must outlast it:
 * the two volumes, the effect id counter and the record of calls. A play call first enters itself
 * in the record, then resolves its file to a full path, then asks the backend, and finally writes
 * the outcome back into the entry. Stopping, pausing and volume calls are recorded and forwarded
 * without a result.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

#include <algorithm>

namespace engine {

AudioEngine::AudioEngine(const FileUtils& files) : _files(files), _backend(std::make_unique<SilentAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend)
{
    // The old backend goes first: two mixer backends cannot share the device.
    _backend.reset();
    // A null argument becomes the silent backend, so the other methods can use _backend without a
    // check.
    _backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // A new backend has not heard the volumes set earlier, so both are handed over before anything
    // plays on it.
    _backend->setMusicVolume(_musicVolume);
    _backend->setEffectsVolume(_effectsVolume);
}

void AudioEngine::useSilentBackend()
{
    setBackend(std::make_unique<SilentAudioBackend>());
}

bool AudioEngine::openDevice(const DeviceOpener& open)
{
    // The previous backend is gone before the opener runs, and the silent one is already in place
    // if the opener returns null.
    useSilentBackend();
    std::string error;
    std::unique_ptr<AudioBackend> device = open(error);
    if (!device) {
        log("audio: no audio device could be opened (%s); sound is off", error.c_str());
        return false;
    }
    setBackend(std::move(device));
    return true;
}

AudioCall& AudioEngine::record(AudioCall::Kind kind, const std::string& file)
{
    // The oldest entry makes room for the new one, but numbering carries on, so marks taken
    // earlier still compare correctly. The reference returned stays valid until its entry is
    // dropped, because a deque does not move elements when its ends change.
    if (_calls.size() == kMaxRecordedCalls)
        _calls.pop_front();
    AudioCall& call = _calls.emplace_back();
    call.sequence = _nextSequence++;
    call.kind = kind;
    call.file = file;
    return call;
}

std::string AudioEngine::resolve(const std::string& file) const
{
    std::string path = file.empty() ? std::string() : _files.fullPathForFilename(file);
    if (path.empty())
        log("audio: sound file not found: %s", file.c_str());
    return path;
}

std::vector<std::string> AudioEngine::startedSince(uint64_t mark) const
{
    std::vector<std::string> files;
    // With call 5 a play that started, 6 a play that failed and 7 a stop, a mark of 5 yields only
    // the file of call 5. Entries already dropped from the record cannot be reported.
    for (const AudioCall& call : _calls)
        if (call.sequence >= mark && call.started)
            files.push_back(call.file);
    return files;
}

// --- music ---------------------------------------------------------------------------------------

bool AudioEngine::playMusic(const std::string& file, bool loop)
{
    AudioCall& call = record(AudioCall::Kind::PlayMusic, file);
    call.loop = loop;
    const std::string path = resolve(file);
    if (path.empty()) {
        // A missing file never reaches the backend's playMusic, so the previous piece has to be
        // stopped here.
        _backend->stopMusic(false);
        return false;
    }
    call.started = _backend->playMusic(path, loop);
    return call.started;
}

void AudioEngine::stopMusic(bool releaseData)
{
    record(AudioCall::Kind::StopMusic).releaseData = releaseData;
    _backend->stopMusic(releaseData);
}

void AudioEngine::pauseMusic()
{
    record(AudioCall::Kind::PauseMusic);
    _backend->pauseMusic();
}

void AudioEngine::resumeMusic()
{
    record(AudioCall::Kind::ResumeMusic);
    _backend->resumeMusic();
}

void AudioEngine::setMusicVolume(float volume)
{
    // Clamping comes first so that the record, the getter and the backend agree: 1.5 is recorded
    // as 1.
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    record(AudioCall::Kind::SetMusicVolume).volume = _musicVolume;
    _backend->setMusicVolume(_musicVolume);
}

// --- effects -------------------------------------------------------------------------------------

int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    // The id is taken before anything can fail: if the first play fails, the second still gets 2.
    const int id = _nextEffectId++;
    AudioCall& call = record(AudioCall::Kind::PlayEffect, file);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    const std::string path = resolve(file);
    // An empty path ends the test early, so the backend is not asked to play it.
    call.started = !path.empty() && _backend->playEffect(id, path, loop, pitch, pan, gain);
    call.effectId = call.started ? id : kFailedEffectId;
    return call.effectId;
}

void AudioEngine::stopEffect(int id)
{
    record(AudioCall::Kind::StopEffect).effectId = id;
    _backend->stopEffect(id);
}

void AudioEngine::pauseEffect(int id)
{
    record(AudioCall::Kind::PauseEffect).effectId = id;
    _backend->pauseEffect(id);
}

void AudioEngine::resumeEffect(int id)
{
    record(AudioCall::Kind::ResumeEffect).effectId = id;
    _backend->resumeEffect(id);
}

void AudioEngine::stopAllEffects()
{
    record(AudioCall::Kind::StopAllEffects);
    _backend->stopAllEffects();
}

void AudioEngine::pauseAllEffects()
{
    record(AudioCall::Kind::PauseAllEffects);
    _backend->pauseAllEffects();
}

void AudioEngine::resumeAllEffects()
{
    record(AudioCall::Kind::ResumeAllEffects);
    _backend->resumeAllEffects();
}

void AudioEngine::setEffectsVolume(float volume)
{
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    record(AudioCall::Kind::SetEffectsVolume).volume = _effectsVolume;
    _backend->setEffectsVolume(_effectsVolume);
}

bool AudioEngine::preloadEffect(const std::string& file)
{
    record(AudioCall::Kind::PreloadEffect, file);
    const std::string path = resolve(file);
    return !path.empty() && _backend->preloadEffect(path);
}

void AudioEngine::unloadEffect(const std::string& file)
{
    record(AudioCall::Kind::UnloadEffect, file);
    // Looks the path up directly instead of through resolve, which would log a missing file; here
    // there is simply nothing to unload.
    const std::string path = _files.fullPathForFilename(file);
    if (!path.empty())
        _backend->unloadEffect(path);
}

} // namespace engine
