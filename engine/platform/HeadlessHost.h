#pragma once

#include "engine/base/Geometry.h"
#include "engine/platform/Host.h"

#include <memory>

namespace engine {

class Application;
class OffscreenSurface;

// Runs an application without a window: fixed steps as fast as the machine allows, silent audio.
class HeadlessHost : public Host {
public:
    HeadlessHost(Application& application, const Size& frameSize);
    ~HeadlessHost() override;

    // Surface attributes, drawing surface, view, then the launch hook. False when any of them fails.
    bool start();

    // A player that only reads the scene needs no pictures: off, frames are not drawn (a capture
    // still draws the frame it writes). On by default.
    void setDrawing(bool drawing) { _drawing = drawing; }

    void step() override;
    bool captureFrame(const std::string& path, std::string& error) override;

private:
    // Where the drawing surface and the renderer are made.
    bool createSurfaceAndRenderer();

    std::unique_ptr<OffscreenSurface> _surface;
    bool _drawing = true;
};

} // namespace engine
