/*
 * Tracks what would be audible without producing sound. Music is a single state, while effects are
 * kept in a map from id to path and state that holds loops only. Stopping or unloading removes an
 * entry, so an id not in the map reads as stopped.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {
namespace {

// Changes the state only when it is the expected one, so resuming stopped music leaves it stopped.
void setState(EffectState& state, EffectState from, EffectState to)
{
    if (state == from)
        state = to;
}

} // namespace

bool SilentAudioBackend::playMusic(const std::string&, bool loop)
{
    // A one-shot also ends a loop that was playing, since it replaces that piece and is then over
    // itself.
    _musicState = loop ? EffectState::Playing : EffectState::Stopped;
    return true;
}

void SilentAudioBackend::stopMusic(bool)
{
    _musicState = EffectState::Stopped;
}

void SilentAudioBackend::pauseMusic()
{
    setState(_musicState, EffectState::Playing, EffectState::Paused);
}

void SilentAudioBackend::resumeMusic()
{
    setState(_musicState, EffectState::Paused, EffectState::Playing);
}

bool SilentAudioBackend::playEffect(int id, const std::string& path, bool loop, float, float, float)
{
    // One-shots leave no entry, yet the call still reports success.
    if (loop)
        _loops[id] = Loop{path, EffectState::Playing};
    return true;
}

void SilentAudioBackend::pauseEffect(int id)
{
    if (auto it = _loops.find(id); it != _loops.end())
        setState(it->second.state, EffectState::Playing, EffectState::Paused);
}

void SilentAudioBackend::resumeEffect(int id)
{
    if (auto it = _loops.find(id); it != _loops.end())
        setState(it->second.state, EffectState::Paused, EffectState::Playing);
}

void SilentAudioBackend::pauseAllEffects()
{
    for (auto& [id, loop] : _loops)
        setState(loop.state, EffectState::Playing, EffectState::Paused);
}

void SilentAudioBackend::resumeAllEffects()
{
    for (auto& [id, loop] : _loops)
        setState(loop.state, EffectState::Paused, EffectState::Playing);
}

EffectState SilentAudioBackend::getEffectState(int id) const
{
    auto it = _loops.find(id);
    return it == _loops.end() ? EffectState::Stopped : it->second.state;
}

void SilentAudioBackend::unloadEffect(const std::string& path)
{
    // Several ids may loop the same file, so the whole map is searched by path.
    std::erase_if(_loops, [&](const auto& entry) { return entry.second.path == path; });
}

} // namespace engine
