/*
 * Plays one sound file for a node through the audio engine that getServices supplies, keeping the
 * id the engine returns so that stopAudio can reach the latest effect.
 */
#include "engine/audio/AudioComponent.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/NodeServices.h"

#include <algorithm>

namespace engine {

AudioComponent* AudioComponent::create(const std::string& file, bool loop)
{
    return createAutoreleased<AudioComponent>(file, loop);
}

bool AudioComponent::init(const std::string& file, bool loop)
{
    setName(kName);
    _file = file;
    _loop = loop;
    return true;
}

void AudioComponent::setVolume(float volume)
{
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

int AudioComponent::playAudio()
{
    _effectId = getServices().audio().playEffect(_file, _loop, 1.0f, 0.0f, _volume);
    // Kept apart from _loop, which setLoop can change mid-play: onRemove must go by how the sound
    // was started.
    _effectLoops = _loop;
    return _effectId;
}

void AudioComponent::stopAudio()
{
    if (_effectId == AudioEngine::kFailedEffectId)
        return;
    getServices().audio().stopEffect(_effectId);
    _effectId = AudioEngine::kFailedEffectId;
}

void AudioComponent::onRemove()
{
    if (_effectLoops)
        stopAudio();
    Component::onRemove();
}

} // namespace engine
