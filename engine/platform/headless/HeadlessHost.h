#pragma once

#include "engine/base/Geometry.h"
#include "engine/platform/common/Host.h"

#include <memory>

namespace engine {

class Application;
class GLRenderer;
class OffscreenSurface;

// Runs an application without a window: fixed steps as fast as the machine allows, on the platform
// headlessPlatform() gives (silent audio, a launcher that records).
class HeadlessHost : public Host {
public:
    HeadlessHost(Application& application, Platform platform);
    ~HeadlessHost() override;

    // Surface attributes, drawing surface, view, then the launch hook. False when any of them fails.
    bool start();

    // A player that only reads the scene needs no pictures: off, frames are not drawn (a capture
    // still draws the frame it writes). On by default.
    void setDrawing(bool drawing) { _drawing = drawing; }

    // Loses the GL context as a browser or a driver reset can (every GL object goes with it), makes a
    // new one and lets the renderer make its objects again from their sources; the next frame draws as
    // before. False when the new context or the shaders cannot be made.
    bool loseAndRestoreContext();

    void step() override;
    bool captureFrame(const std::string& path, std::string& error) override;

private:
    // Where the drawing surface and the renderer are made.
    bool createSurfaceAndRenderer();

    std::unique_ptr<OffscreenSurface> _surface;
    GLRenderer* _renderer = nullptr; // the director's
    bool _drawing = true;
};

} // namespace engine
