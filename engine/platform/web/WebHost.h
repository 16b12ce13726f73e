#pragma once

#include "engine/base/Geometry.h"
#include "engine/platform/common/Host.h"

#include <memory>
#include <string>

namespace engine {

class Application;
class ScaledFrame;

// Runs an application in a web page, on a WebGL 2 context of the page's canvas. The device frame is
// drawn off-screen at its own size (so shots have it) and shown scaled to fit the canvas, which fills
// the page at the screen's own pixel density, keeping the frame's aspect. The first finger (or the
// mouse) is the finger; Escape, Backspace and the browser's back gesture are the back key; the page
// hidden and shown again are the background and the foreground. Frames come from the browser's
// animation frames, stepped by kFrameStep whatever the display's rate. One per page.
class WebHost : public Host {
public:
    // The platform's surface name is the CSS selector of the page's canvas: webPlatform().
    WebHost(Application& application, Platform platform);
    ~WebHost() override;

    // Context, frame, renderer, view, Web Audio, the page's events, then the launch hook.
    bool start();

    // One frame, shown on the canvas at once.
    void step() override;
    bool captureFrame(const std::string& path, std::string& error) override;
    void enterForeground() override;

    // Hands the frame loop to the browser's animation frames and returns; the game then runs until
    // it ends itself or the time limit is reached.
    void runInBrowser();

    // Input from the page's event handlers, queued for the next frame like every host's.
    // `pagePoint`: CSS pixels from the canvas' top-left.
    void handleFinger(FingerPhase phase, int fingerId, const Vec2& pagePoint);
    void handleBackKey(bool pressed);
    // The canvas' WebGL context was lost / given back by the browser: nothing is drawn meanwhile (the
    // game goes on), then the renderer makes its objects again and the frame is drawn as before.
    void loseContext();
    void restoreContext();

private:
    bool createContext();
    void listenToPage();
    // Keeps the canvas' drawing buffer at its shown size times the pixel ratio.
    Size matchCanvasToPage();
    void present();
    // Remakes the frame at the size the page asks for since its shape changed, between screens'
    // transitions; the game lays its screen out for the new frame.
    void followPageShape();
    void onAnimationFrame(double now);
    static void animationFrame(void* host);
    void shutDown();

    int _context = 0;
    bool _contextLost = false;
    std::unique_ptr<ScaledFrame> _frame;
    // The last frame size tried for the page: one that cannot be made is not tried again.
    Size _pageFrame;

    double _lastAnimationFrame = 0.0;
    double _pendingTime = 0.0;
};

} // namespace engine
