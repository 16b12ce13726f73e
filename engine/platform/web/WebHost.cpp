#include "WebHost.h"

#include "Application.h"
#include "AudioEngine.h"
#include "Director.h"
#include "EventDispatcher.h"
#include "EventKeyboard.h"
#include "EventTouch.h"
#include "FramePresenter.h"
#include "GLRenderer.h"
#include "Image.h"
#include "Log.h"
#include "RenderTarget.h"
#include "View.h"
#include "WebPage.h"

#include <GLES2/gl2.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr int kMouseFingerId = 0;
// After a long stop (a debugger, a page the browser throttled) the game goes on from now: at most
// this many steps are run to catch up in one animation frame.
constexpr int kMaxStepsPerAnimationFrame = 4;

bool isBackKey(const EmscriptenKeyboardEvent& event)
{
    return std::strcmp(event.key, "Escape") == 0 || std::strcmp(event.key, "Backspace") == 0;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* user)
{
    auto* host = static_cast<WebHost*>(user);
    WebHost::Finger phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WebHost::Finger::Down
                            : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WebHost::Finger::Move
                            : type == EMSCRIPTEN_EVENT_TOUCHEND  ? WebHost::Finger::Up
                                                                 : WebHost::Finger::Cancel;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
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
    WebHost::Finger phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN   ? WebHost::Finger::Down
                            : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? WebHost::Finger::Move
                                                                 : WebHost::Finger::Up;
    // The canvas fills the page from its top-left corner, so page points are canvas points.
    return host->handleFinger(phase, kMouseFingerId, Vec2(float(event->clientX), float(event->clientY)));
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* user)
{
    if (!isBackKey(*event))
        return EM_FALSE;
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

void onBackGesture(void* user)
{
    auto* host = static_cast<WebHost*>(user);
    host->handleBackKey(true);
    host->handleBackKey(false);
}

} // namespace

WebHost::WebHost(Application& application, const Size& frameSize, const std::string& canvas)
    : _application(application), _frameSize(frameSize), _canvas(canvas)
{
}

WebHost::~WebHost()
{
    shutDown();
}

bool WebHost::start()
{
    if (_started)
        return true;
    _application.initGLContextAttrs();
    if (!createContext() || !createFrameAndRenderer())
        return false;
    AudioEngine::getInstance()->openDevice();
    Director* director = Director::getInstance();
    director->setView(View::create("Velluto", _frameSize));
    listenToPage();
    _started = true;
    if (!_application.applicationDidFinishLaunching()) {
        _startError = "the application did not finish launching";
        log("WebHost: %s", _startError.c_str());
        return false;
    }
    return true;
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
    _context = int(emscripten_webgl_create_context(_canvas.c_str(), &attributes));
    if (_context <= 0) {
        _startError = "this browser gives the page no WebGL 2 context";
        log("WebHost: %s", _startError.c_str());
        return false;
    }
    emscripten_webgl_make_context_current(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(_context));
    matchCanvasToPage();
    return true;
}

bool WebHost::createFrameAndRenderer()
{
    _frame = RenderTarget::create(int(_frameSize.width), int(_frameSize.height));
    uint32_t framebuffer = _frame ? _frame->getFramebuffer() : 0;
    if (!framebuffer) {
        _startError = "cannot make the off-screen frame";
        log("WebHost: %s", _startError.c_str());
        return false;
    }
    // The renderer draws the frame into what is bound when it is made.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    std::unique_ptr<GLRenderer> renderer = GLRenderer::create(_frameSize);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _presenter = FramePresenter::create();
    if (!renderer || !_presenter) {
        _startError = "cannot build the shaders";
        return false;
    }
    _renderer = renderer.get();
    Director::getInstance()->setRenderer(std::move(renderer));
    return true;
}

void WebHost::listenToPage()
{
    const char* canvas = _canvas.c_str();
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
    velluto_page_watch_back_gesture(onBackGesture, this);
}

bool WebHost::handleFinger(Finger phase, int fingerId, const Vec2& pagePoint)
{
    if (_scripted || isInBackground() || !_started)
        return false;
    if (phase == Finger::Down ? _finger >= 0 : fingerId != _finger)
        return false;
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(_canvas.c_str(), &cssWidth, &cssHeight);
    Vec2 framePixel = pageToFramePixel(pagePoint, _frameSize, Size(float(cssWidth), float(cssHeight)));
    if (phase == Finger::Down &&
        (framePixel.x < 0 || framePixel.y < 0 || framePixel.x > _frameSize.width || framePixel.y > _frameSize.height))
        return false;
    View* view = Director::getInstance()->getView();
    Vec2 world = view ? view->convertFramePixelToWorld(framePixel) : framePixel;
    EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
    switch (phase) {
    case Finger::Down:
        _finger = fingerId;
        dispatcher.dispatchTouch(TouchPhase::Began, fingerId, world);
        break;
    case Finger::Move:
        dispatcher.dispatchTouch(TouchPhase::Moved, fingerId, world);
        break;
    case Finger::Up:
        _finger = -1;
        dispatcher.dispatchTouch(TouchPhase::Ended, fingerId, world);
        break;
    case Finger::Cancel:
        _finger = -1;
        dispatcher.dispatchTouch(TouchPhase::Cancelled, fingerId, world);
        break;
    }
    return true;
}

void WebHost::handleBackKey(bool pressed)
{
    if (_scripted || isInBackground() || !_started)
        return;
    Director::getInstance()->getEventDispatcher().dispatchKey(KeyCode::Back, pressed);
}

Vec2 WebHost::pageToFramePixel(const Vec2& pagePoint, const Size& frame, const Size& canvas)
{
    Rect shown = FramePresenter::fit(frame, canvas);
    if (shown.size.width <= 0 || shown.size.height <= 0)
        return {-1, -1};
    return {(pagePoint.x - shown.origin.x) * frame.width / shown.size.width,
            (pagePoint.y - shown.origin.y) * frame.height / shown.size.height};
}

Size WebHost::matchCanvasToPage()
{
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(_canvas.c_str(), &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    int width = std::max(1, int(std::lround(cssWidth * ratio)));
    int height = std::max(1, int(std::lround(cssHeight * ratio)));
    int current[2] = {0, 0};
    emscripten_get_canvas_element_size(_canvas.c_str(), &current[0], &current[1]);
    if (current[0] != width || current[1] != height)
        emscripten_set_canvas_element_size(_canvas.c_str(), width, height);
    return {float(width), float(height)};
}

void WebHost::step()
{
    if (!canStep() || !advanceFrame())
        return;
    present();
}

void WebHost::present()
{
    Size drawable = matchCanvasToPage();
    _renderer->flush();
    _presenter->present(_frame->getTexture()->getName(), _frameSize, drawable);
}

void WebHost::runInBrowser()
{
    _lastAnimationFrame = emscripten_get_now();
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
    for (int i = 0; i < steps && canStep(); ++i)
        if (!advanceFrame())
            return;
    if (steps > 0)
        present();
}

bool WebHost::captureFrame(const std::string& path, std::string& error)
{
    if (!_renderer) {
        error = "cannot write " + path + ": there is no canvas";
        return false;
    }
    if (!_renderer->readFrame()->saveToFile(path, false)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

void WebHost::enterBackground()
{
    // A finger cannot stay down while the game is away (and none goes down while it is).
    if (_finger >= 0) {
        Director::getInstance()->getEventDispatcher().dispatchTouch(TouchPhase::Cancelled, _finger, {});
        _finger = -1;
    }
    sendToBackground(_application);
}

void WebHost::enterForeground()
{
    // The time away is not played afterwards.
    _lastAnimationFrame = emscripten_get_now();
    _pendingTime = 0.0;
    bringToForeground(_application);
}

void WebHost::shutDown()
{
    if (_started) {
        Director* director = Director::getInstance();
        director->reset();
        director->setView(nullptr);
        director->setRenderer(nullptr);
        _renderer = nullptr;
        _started = false;
    }
    _presenter.reset();
    _frame.reset();
    AudioEngine::getInstance()->useSilentBackend();
    if (_context > 0)
        emscripten_webgl_destroy_context(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(_context));
    _context = 0;
}

} // namespace engine
