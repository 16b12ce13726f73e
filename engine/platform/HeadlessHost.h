#pragma once

#include "Geometry.h"
#include "Host.h"

#include <cstdint>
#include <memory>

namespace engine {

class Application;
class OffscreenSurface;

// Runs an application without a window: fixed steps as fast as the machine allows, silent audio.
class HeadlessHost : public Host {
public:
    HeadlessHost(Application& application, const Size& frameSize);
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Surface attributes, drawing surface, view, then the launch hook. False when any of them fails.
    bool start();
    // Stops after this many simulated seconds (0: no limit).
    void setTimeLimit(double seconds);
    // Steps until the game ends itself or the time limit is reached.
    void run();

    bool canStep() const override;
    void step() override;
    bool hasGameEnded() const override { return _gameEnded; }
    bool captureFrame(const std::string& path, std::string& error) override;
    void enterBackground() override;
    void enterForeground() override;

    uint64_t getFramesRun() const { return _frames; }

private:
    // Where the drawing surface and the renderer are made.
    bool createSurfaceAndRenderer();
    void shutDown();

    Application& _application;
    std::unique_ptr<OffscreenSurface> _surface;
    Size _frameSize;
    uint64_t _frames = 0;
    uint64_t _frameLimit = 0;
    bool _started = false;
    bool _gameEnded = false;
    bool _inBackground = false;
};

} // namespace engine
