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

    void step() override;
    bool captureFrame(const std::string& path, std::string& error) override;
    void enterBackground() override;
    void enterForeground() override;

private:
    // Where the drawing surface and the renderer are made.
    bool createSurfaceAndRenderer();
    void shutDown();

    Application& _application;
    std::unique_ptr<OffscreenSurface> _surface;
    Size _frameSize;
};

} // namespace engine
