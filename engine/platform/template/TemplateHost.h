#pragma once

#include "engine/base/Geometry.h"
#include "engine/platform/common/Host.h"

#include <memory>
#include <string>

namespace engine {

class Application;
class ScaledFrame;

// The host of a new platform, to copy into engine/platform/<name>/ and fill in (docs/porting.md).
// Every hook a platform supplies is here, stubbed: as it stands the host starts nothing and says so,
// so the template compiles, links and runs in the tests without a device. The common pieces a host
// builds on are Host (the runtime built from the platform's pieces, the frame loop, the input queue,
// the finger rule, background and foreground, the sound device opened by openAudio) and ScaledFrame
// (the frame drawn at its own size and shown scaled in the screen's aspect); the pieces themselves
// are templatePlatform's.
class TemplateHost : public Host {
public:
    // The pieces templatePlatform() gives: the surface's frame size is the device frame the game is
    // laid out for (the screen's, in pixels).
    TemplateHost(Application& application, Platform platform);
    ~TemplateHost() override;

    // Surface, frame, sound, input, then the launch hook; false (with getStartError()) when one fails.
    bool start();

    // One frame of kFrameStep: the queued input, the game's update and drawing, the frame shown.
    void step() override;
    // The frame as last drawn, as PNG (scripts' `shot`, the tests).
    bool captureFrame(const std::string& path, std::string& error) override;

    // The platform's own thread calls these from its event callbacks; the host's queue is safe to
    // fill from any thread and hands the input to the game at the start of the next frame.
    // `screenPoint`: the touch in the surface's pixels, y down.
    void onTouch(FingerPhase phase, int fingerId, const Vec2& screenPoint);
    void onBackKey(bool pressed);

private:
    // Makes the GL ES 2 (or WebGL 2) surface and context with Application::getGLContextAttrs().
    bool createSurface();
    // The size of the surface's drawable, in pixels, each time it is shown (it may change with a
    // rotation or a resized window).
    Size drawableSize() const;
    // Gives the frame, the sound device and the surface back, in that order.
    void shutDown();

    std::unique_ptr<ScaledFrame> _frame;
};

} // namespace engine
