#pragma once

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {

// A sound carried by a node (layout files put it on a child named "Audio"). Playing starts it as an
// effect through the audio engine. A loop still playing stops when the component is detached or
// its owner is destroyed; a one-shot plays to its end.
class AudioComponent : public Component {
public:
    static constexpr const char* kName = "Audio";

    [[nodiscard]] static AudioComponent* create(const std::string& file = {}, bool loop = false);
    using Component::init;
    bool init(const std::string& file, bool loop);

    const std::string& getFileName() const { return _file; }
    void setFileName(const std::string& file) { _file = file; }
    bool isLoop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    // The effect's gain, 0 ... 1.
    float getVolume() const { return _volume; }
    void setVolume(float volume);

    // Starts the sound as a new effect and returns its id (AudioEngine::kFailedEffectId when it
    // cannot play).
    int playAudio();
    // Stops the effect started last.
    void stopAudio();
    int getEffectId() const { return _effectId; }

    void onRemove() override;

private:
    std::string _file;
    bool _loop = false;
    float _volume = 1.0f;
    int _effectId = AudioEngine::kFailedEffectId;
    bool _effectLoops = false;
};

} // namespace engine
