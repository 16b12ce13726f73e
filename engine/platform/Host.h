#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Application;

// What runs the frame loop for an application: the headless host or the window host.
// The script driver steps the game through this.
class Host {
public:
    // Every host advances the game by fixed steps of this length.
    static constexpr float kFrameStep = 1.0f / 60.0f;

    virtual ~Host() = default;

    // Stops after this many simulated seconds (0: no limit).
    void setTimeLimit(double seconds);
    // Steps until canStep() says no.
    void run();

    // False before the start, once the game has ended itself, or when the time limit is reached.
    virtual bool canStep() const;
    // One frame of kFrameStep (nothing runs while the frame loop is stopped for the background).
    virtual void step() = 0;
    virtual bool hasGameEnded() const { return _gameEnded; }
    uint64_t getFramesRun() const { return _frames; }
    // Writes the current frame as PNG; on failure `error` says why.
    virtual bool captureFrame(const std::string& path, std::string& error) = 0;

    // The device leaves and regains the foreground.
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;

protected:
    // The device leaves / regains the foreground: the music pauses / resumes and the application
    // hears of it, once per change. False when nothing changed.
    bool sendToBackground(Application& application);
    bool bringToForeground(Application& application);
    bool isInBackground() const { return _inBackground; }

    // Runs one frame of the game, or lets the ending game release its scenes; false once it has ended.
    bool advanceFrame();

    bool _started = false;
    bool _gameEnded = false;
    uint64_t _frames = 0;
    uint64_t _frameLimit = 0;

private:
    bool _inBackground = false;
};

} // namespace engine
