#pragma once

#include "Geometry.h"
#include "Host.h"
#include "RefPtr.h"

#include <memory>
#include <string>

namespace engine {

class Application;
class FramePresenter;
class GLRenderer;
class RenderTarget;

// Runs an application in a web page, on a WebGL 2 context of the page's canvas. The device frame is
// drawn off-screen at its own size (so shots have it) and shown scaled to fit the canvas, which fills
// the page at the screen's own pixel density, keeping the frame's aspect. The first finger (or the
// mouse) is the finger; Escape, Backspace and the browser's back gesture are the back key; the page
// hidden and shown again are the background and the foreground. Frames come from the browser's
// animation frames, stepped by kFrameStep whatever the display's rate. One per page.
class WebHost : public Host {
public:
    // `canvas` is the CSS selector of the page's canvas.
    WebHost(Application& application, const Size& frameSize, const std::string& canvas);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Context, frame, renderer, view, Web Audio, the page's events, then the launch hook.
    bool start();
    const std::string& getStartError() const { return _startError; }
    // While a script drives the game, the page's input is not passed on (as in the window).
    void setScripted(bool scripted) { _scripted = scripted; }

    // One frame, shown on the canvas at once.
    void step() override;
    bool captureFrame(const std::string& path, std::string& error) override;
    void enterBackground() override;
    void enterForeground() override;

    // Hands the frame loop to the browser's animation frames and returns; the game then runs until
    // it ends itself or the time limit is reached.
    void runInBrowser();

    // Page points (CSS pixels from the canvas' top-left) to frame pixels, for a canvas this size.
    static Vec2 pageToFramePixel(const Vec2& pagePoint, const Size& frame, const Size& canvas);

    // Input from the page's event handlers (also the entry points of the tests).
    enum class Finger { Down, Move, Up, Cancel };
    // False when the event was not taken (a second finger, a press outside the frame).
    bool handleFinger(Finger phase, int fingerId, const Vec2& pagePoint);
    void handleBackKey(bool pressed);

private:
    bool createContext();
    bool createFrameAndRenderer();
    void listenToPage();
    // Keeps the canvas' drawing buffer at its shown size times the pixel ratio.
    Size matchCanvasToPage();
    void present();
    void onAnimationFrame(double now);
    static void animationFrame(void* host);
    void shutDown();

    Application& _application;
    Size _frameSize;
    std::string _canvas;
    std::string _startError;
    int _context = 0;
    RefPtr<RenderTarget> _frame;
    GLRenderer* _renderer = nullptr; // owned by the director
    std::unique_ptr<FramePresenter> _presenter;

    bool _scripted = false;
    // The finger that went down first, while it is down; -1 when none.
    int _finger = -1;
    double _lastAnimationFrame = 0.0;
    double _pendingTime = 0.0;
};

} // namespace engine
