#include "engine/platform/web/WebHost.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/event/EventKeyboard.h"
#include "engine/platform/common/Application.h"
#include "engine/platform/common/FramePacer.h"
#include "engine/platform/common/FramePresenter.h"
#include "engine/platform/common/ScaledFrame.h"
#include "engine/platform/web/WebPage.h"
#include "engine/runtime/Runtime.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {
namespace {

constexpr int kMouseFingerId = 0;
// After a long stop (a debugger, a page the browser throttled) the game goes on from now: at most
// the window host's lag of steps are run to catch up in one animation frame.
const int kMaxStepsPerAnimationFrame = int(std::lround(FramePacer::kMaxLag / Host::kFrameStep));

bool isBackKey(const EmscriptenKeyboardEvent& event)
{
    return std::strcmp(event.key, "Escape") == 0 || std::strcmp(event.key, "Backspace") == 0;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* user)
{
    auto* host = static_cast<WebHost*>(user);
    // The last case is touchcancel, the only other event this handler is registered for.
    WebHost::FingerPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WebHost::FingerPhase::Down
                                 : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WebHost::FingerPhase::Move
                                 : type == EMSCRIPTEN_EVENT_TOUCHEND  ? WebHost::FingerPhase::Up
                                                                      : WebHost::FingerPhase::Cancel;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers that are merely resting: with two down and one moving, only
        // the moving one is marked as changed and passed on.
        if (touch.isChanged)
            // Touch ids start at 0; the mouse keeps 0 for itself.
            host->handleFinger(phase, int(touch.identifier) + 1, Vec2(float(touch.targetX), float(touch.targetY)));
    }
    // Taken: the browser neither scrolls nor zooms nor makes mouse events of it.
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* user)
{
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE)
        return EM_FALSE;
    auto* host = static_cast<WebHost*>(user);
    WebHost::FingerPhase phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN   ? WebHost::FingerPhase::Down
                                 : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? WebHost::FingerPhase::Move
                                                                      : WebHost::FingerPhase::Up;
    // The canvas fills the page from its top-left corner, so page points are canvas points.
    host->handleFinger(phase, kMouseFingerId, Vec2(float(event->clientX), float(event->clientY)));
    // A press on the canvas starts no text selection or drag of the page; moves and releases are the
    // window's, whose other listeners keep them.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* user)
{
    if (!isBackKey(*event))
        return EM_FALSE;
    // A held key repeats its keydown. Only the first one is reported, but the repeats are still
    // taken from the browser below.
    if (!event->repeat)
        static_cast<WebHost*>(user)->handleBackKey(type == EMSCRIPTEN_EVENT_KEYDOWN);
    // Backspace would otherwise go back a page in some browsers.
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user)
{
    auto* host = static_cast<WebHost*>(user);
    if (event->hidden)
        host->enterBackground();
    else
        host->enterForeground();
    return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void* user)
{
    static_cast<WebHost*>(user)->loseContext();
    // Taken (the default prevented): only then does the browser give the context back.
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void* user)
{
    static_cast<WebHost*>(user)->restoreContext();
    return EM_TRUE;
}

void onBackGesture(void* user)
{
    auto* host = static_cast<WebHost*>(user);
    // The gesture has no duration, so it becomes a full press and release, leaving the key up
    // afterwards.
    host->handleBackKey(true);
    host->handleBackKey(false);
}

} // namespace

WebHost::WebHost(Application& application, Platform platform) : Host(application, std::move(platform)) {}

WebHost::~WebHost()
{
    shutDown();
}

bool WebHost::start()
{
    if (_started)
        return true;
    application().initGLContextAttrs();
    if (!createContext())
        return false;
    _frame = ScaledFrame::create(runtime().director(), _frameSize, _startError);
    if (!_frame) {
        log("WebHost: %s", _startError.c_str());
        return false;
    }
    openAudio();
    listenToPage();
    WebPage::followResourceArrival(runtime().files());
    return launch("Velluto");
}

bool WebHost::createContext()
{
    // The canvas only shows the finished frame: the frame's own target has the depth and stencil.
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    _context = int(emscripten_webgl_create_context(platform().surface.name.c_str(), &attributes));
    if (_context <= 0) {
        _startError = "this browser gives the page no WebGL 2 context";
        log("WebHost: %s", _startError.c_str());
        return false;
    }
    emscripten_webgl_make_context_current(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(_context));
    matchCanvasToPage();
    return true;
}

void WebHost::listenToPage()
{
    const char* canvas = platform().surface.name.c_str();
    emscripten_set_touchstart_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_FALSE, onMouse);
    // On the window, so that a drag that leaves the canvas still moves and ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    emscripten_set_webglcontextlost_callback(canvas, this, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(canvas, this, EM_FALSE, onContextRestored);
    velluto_page_watch_back_gesture(onBackGesture, this);
}

void WebHost::handleFinger(FingerPhase phase, int fingerId, const Vec2& pagePoint)
{
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(platform().surface.name.c_str(), &cssWidth, &cssHeight);
    const Vec2 framePixel =
        FramePresenter::toFramePixel(pagePoint, _frameSize, Size(float(cssWidth), float(cssHeight)));
    postInput(InputEvent::playerFinger(phase, fingerId, framePixel));
}

void WebHost::handleBackKey(bool pressed)
{
    postInput(InputEvent::playerKey(KeyCode::Back, pressed));
}

Size WebHost::matchCanvasToPage()
{
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(platform().surface.name.c_str(), &cssWidth, &cssHeight);
    // No more pixels than the frame has: the page chose the frame for this screen at its density up
    // to a cap (velluto-page.js), and a larger canvas would only cost fill rate.
    const double ratio = std::min(emscripten_get_device_pixel_ratio(),
                                  std::max(_frameSize.width / cssWidth, _frameSize.height / cssHeight));
    int width = std::max(1, int(std::lround(cssWidth * ratio)));
    int height = std::max(1, int(std::lround(cssHeight * ratio)));
    int current[2] = {0, 0};
    emscripten_get_canvas_element_size(platform().surface.name.c_str(), &current[0], &current[1]);
    if (current[0] != width || current[1] != height)
        emscripten_set_canvas_element_size(platform().surface.name.c_str(), width, height);
    return {float(width), float(height)};
}

void WebHost::loseContext()
{
    if (_contextLost || !_frame)
        return;
    log("WebHost: the WebGL context was lost; drawing stops until the browser gives it back");
    _contextLost = true;
    _frame->loseContext();
}

void WebHost::restoreContext()
{
    if (!_contextLost || !_frame)
        return;
    emscripten_webgl_make_context_current(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(_context));
    _contextLost = !_frame->restoreContext();
    log(_contextLost ? "WebHost: the WebGL context came back, but the drawing could not be made again"
                     : "WebHost: the WebGL context came back; drawing goes on");
}

void WebHost::step()
{
    if (!canStep() || !advanceFrame(!_contextLost))
        return;
    present();
}

void WebHost::present()
{
    if (!_contextLost)
        _frame->show(matchCanvasToPage());
}

void WebHost::runInBrowser()
{
    // The clock starts here, so time spent loading is not counted as game time.
    _lastAnimationFrame = emscripten_get_now();
    // A rate of 0 means the browser's animation frames, and EM_FALSE makes the call return. The
    // host must therefore stay alive after the caller goes on.
    emscripten_set_main_loop_arg(animationFrame, this, 0, EM_FALSE);
}

void WebHost::animationFrame(void* host)
{
    static_cast<WebHost*>(host)->onAnimationFrame(emscripten_get_now());
}

void WebHost::onAnimationFrame(double now)
{
    if (!canStep()) {
        emscripten_cancel_main_loop();
        if (hasGameEnded())
            velluto_page_game_ended();
        return;
    }
    WebPage::checkResourceArrival(runtime().files());
    followPageShape();
    // Fixed steps whatever the display's rate: a 120 Hz screen steps every other frame.
    _pendingTime += (now - _lastAnimationFrame) / 1000.0;
    _lastAnimationFrame = now;
    int steps = int(_pendingTime / kFrameStep);
    if (steps > kMaxStepsPerAnimationFrame) {
        steps = kMaxStepsPerAnimationFrame;
        _pendingTime = 0.0;
    } else {
        _pendingTime -= steps * double(kFrameStep);
    }
    // Only the last step's frame is shown, so only that one is drawn: a slow frame costs frames, not
    // the game's pace.
    for (int i = 0; i < steps && canStep(); ++i)
        if (!advanceFrame(i + 1 == steps && !_contextLost))
            return;
    if (steps > 0)
        present();
}

void WebHost::followPageShape()
{
    int width = 0, height = 0;
    if (!velluto_page_wanted_frame(&width, &height) || width <= 0 || height <= 0)
        return;
    const Size wanted{float(width), float(height)};
    if (wanted == _pageFrame || wanted == _frameSize)
        return;
    // A transition holds the two screens outside the running scene, where they cannot be laid out;
    // without a GL context no frame can be made.
    if (_contextLost || dynamic_cast<TransitionScene*>(runtime().director().getRunningScene()))
        return;
    _pageFrame = wanted;
    std::string error;
    std::unique_ptr<ScaledFrame> frame = ScaledFrame::create(runtime().director(), wanted, error);
    if (!frame) {
        log("WebHost: the frame stays %dx%d (%s)", int(_frameSize.width), int(_frameSize.height), error.c_str());
        return;
    }
    _frame = std::move(frame);
    changeFrameSize(wanted);
    log("WebHost: the frame is now %dx%d", width, height);
}

bool WebHost::captureFrame(const std::string& path, std::string& error)
{
    // Before start() has made the frame there is nothing to read, and null is passed on.
    return writeFrame(_frame ? _frame->read() : nullptr, "canvas", path, error);
}

void WebHost::enterForeground()
{
    // The time away is not played afterwards.
    _lastAnimationFrame = emscripten_get_now();
    // Otherwise the first frame back would measure the whole absence and run up to the maximum
    // number of steps at once.
    _pendingTime = 0.0;
    Host::enterForeground();
}

void WebHost::shutDown()
{
    releaseDirector();
    _frame.reset();
    runtime().audio().useSilentBackend();
    if (_context > 0)
        emscripten_webgl_destroy_context(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(_context));
    _context = 0;
}

} // namespace engine
