#pragma once

#include <string>

namespace engine {

// What runs the frame loop for an application: the headless host or the window host.
// The script driver steps the game through this.
class Host {
public:
    // Every host advances the game by fixed steps of this length.
    static constexpr float kFrameStep = 1.0f / 60.0f;

    virtual ~Host() = default;

    // False once the game has ended itself or the time limit is reached.
    virtual bool canStep() const = 0;
    // One frame of kFrameStep (nothing runs while the frame loop is stopped for the background).
    virtual void step() = 0;
    virtual bool hasGameEnded() const = 0;
    // Writes the current frame as PNG; on failure `error` says why.
    virtual bool captureFrame(const std::string& path, std::string& error) = 0;

    // The device leaves and regains the foreground.
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
};

} // namespace engine
