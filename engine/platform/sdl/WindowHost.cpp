#include "engine/platform/sdl/WindowHost.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/HeapRetention.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventKeyboard.h"
#include "engine/io/Settings.h"
#include "engine/platform/common/Application.h"
#include "engine/platform/common/FramePresenter.h"
#include "engine/platform/common/ScaledFrame.h"
#include "engine/platform/sdl/WindowManagerCheck.h"
#include "engine/runtime/Runtime.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine {
namespace {

constexpr int kMouseTouchId = 0;
// The window takes at most this share of the screen at first.
constexpr float kScreenShare = 0.9f;
// The window size the player left it at, kept in the settings between runs.
const char* const kWindowWidthKey = "window_width";
const char* const kWindowHeightKey = "window_height";
// Smaller windows (a stored value gone wrong) are not restored.
constexpr int kMinimumRememberedSide = 64;

Size windowSizeOf(SDL_Window* window)
{
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {float(w), float(h)};
}

bool hasEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// Picks the window system to try, or says there is none. Without one SDL would fall back to its
// off-screen driver, which opens "windows" nobody sees.
bool chooseVideoDriver(std::string& whyNot)
{
    if (hasEnvironment("SDL_VIDEODRIVER"))
        return true;
    if (hasEnvironment("WAYLAND_DISPLAY"))
        return true;
    if (hasEnvironment("DISPLAY")) {
        // Keeps SDL from also probing Wayland, which complains on stderr when it is absent.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        return true;
    }
    whyNot = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

bool isInvisibleDriver(const char* driver)
{
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool isBackKey(SDL_Keycode key)
{
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

bool isFullScreenKey(const SDL_Keysym& key)
{
    return key.sym == SDLK_F11 || ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT));
}

} // namespace

WindowHost::WindowHost(Application& application, Platform platform) : Host(application, std::move(platform)) {}

WindowHost::~WindowHost()
{
    shutDown();
}

WindowHost::StartResult WindowHost::start()
{
    if (_started)
        return StartResult::Started;
    application().initGLContextAttrs();
    keepFrameMemoryOnTheHeap();
    // Under X11 SDL only gets an ES context through EGL.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (!chooseVideoDriver(_startError))
        return StartResult::NoDisplay;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || SDL_GetNumVideoDisplays() < 1) {
        _startError = SDL_GetError();
        return StartResult::NoDisplay;
    }
    if (isInvisibleDriver(SDL_GetCurrentVideoDriver()) && !hasEnvironment("SDL_VIDEODRIVER")) {
        _startError = "no window system answered";
        return StartResult::NoDisplay;
    }
    if (!createWindowAndContext())
        return StartResult::Failed;
    _frame = ScaledFrame::create(runtime().director(), _frameSize, _startError);
    if (!_frame) {
        log("WindowHost: %s", _startError.c_str());
        return StartResult::Failed;
    }
    openAudio();
    if (!launch(platform().surface.name))
        return StartResult::Failed;
    _pacer.restart();
    return StartResult::Started;
}

bool WindowHost::createWindowAndContext()
{
    const GLContextAttrs& attrs = Application::getGLContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencil);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attrs.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attrs.multisamplingCount);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    const Size size = initialWindowSize();
    const int width = int(size.width);
    const int height = int(size.height);
    _window = SDL_CreateWindow(platform().surface.name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        _startError = std::string("cannot open a window: ") + SDL_GetError();
        log("WindowHost: %s", _startError.c_str());
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        _startError = std::string("cannot get an OpenGL ES 2 context: ") + SDL_GetError();
        log("WindowHost: %s", _startError.c_str());
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    // The host keeps the frame rate itself.
    SDL_GL_SetSwapInterval(0);
    return true;
}

Size WindowHost::initialWindowSize() const
{
    SDL_Rect usable{0, 0, int(_frameSize.width), int(_frameSize.height)};
    SDL_GetDisplayUsableBounds(0, &usable);
    // The size of the previous run, if it still fits on this screen.
    if (!isScripted()) {
        engine::Settings* settings = &runtime().settings();
        const int width = settings->getIntegerForKey(kWindowWidthKey, 0);
        const int height = settings->getIntegerForKey(kWindowHeightKey, 0);
        if (width >= kMinimumRememberedSide && height >= kMinimumRememberedSide && width <= usable.w &&
            height <= usable.h)
            return {float(width), float(height)};
    }
    // As large as fits on the screen, in the frame's aspect.
    Rect shown = FramePresenter::fit(_frameSize, Size(float(usable.w), float(usable.h)) * kScreenShare);
    return {std::max(1.0f, std::floor(shown.size.width)), std::max(1.0f, std::floor(shown.size.height))};
}

void WindowHost::toggleFullScreen()
{
    const bool fullScreen = isFullScreen();
    // Full screen is not a size to come back to: the window's size before it is.
    if (!fullScreen) {
        _windowedSize = windowSizeOf(_window);
        SDL_GetWindowPosition(_window, &_windowedPosition.x, &_windowedPosition.y);
    }
    if (_coversScreen || (!fullScreen && !windowManagerTakesFullScreen(_window))) {
        coverScreen(!fullScreen);
        return;
    }
    if (SDL_SetWindowFullscreen(_window, fullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log("WindowHost: cannot switch full screen: %s", SDL_GetError());
    // Without a window manager nothing gives the window its size back.
    else if (fullScreen)
        SDL_SetWindowSize(_window, int(_windowedSize.width), int(_windowedSize.height));
}

// Full screen by hand, where no window manager takes the request: a window without borders laid over
// the whole screen, and back to its place and size.
void WindowHost::coverScreen(bool cover)
{
    SDL_SetWindowBordered(_window, cover ? SDL_FALSE : SDL_TRUE);
    if (cover) {
        SDL_Rect screen{};
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(_window)), &screen) != 0) {
            log("WindowHost: cannot switch full screen: %s", SDL_GetError());
            SDL_SetWindowBordered(_window, SDL_TRUE);
            return;
        }
        SDL_SetWindowPosition(_window, screen.x, screen.y);
        SDL_SetWindowSize(_window, screen.w, screen.h);
    } else {
        SDL_SetWindowSize(_window, int(_windowedSize.width), int(_windowedSize.height));
        SDL_SetWindowPosition(_window, _windowedPosition.x, _windowedPosition.y);
    }
    _coversScreen = cover;
}

bool WindowHost::isFullScreen() const
{
    return _window && (_coversScreen || (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP));
}

void WindowHost::rememberWindowSize()
{
    if (isScripted() || !_window)
        return;
    const Size size = isFullScreen() ? _windowedSize : windowSizeOf(_window);
    engine::Settings* settings = &runtime().settings();
    const int width = int(size.width);
    const int height = int(size.height);
    if (settings->getIntegerForKey(kWindowWidthKey, 0) == width &&
        settings->getIntegerForKey(kWindowHeightKey, 0) == height)
        return;
    settings->setIntegerForKey(kWindowWidthKey, width);
    settings->setIntegerForKey(kWindowHeightKey, height);
}

void WindowHost::step()
{
    if (!canStep())
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(event);
    if (_closeRequested)
        runtime().director().end();
    const bool draw = _pacer.shouldDraw();
    if (!advanceFrame(draw))
        return;
    _frameDrawn = draw;
    if (draw)
        present();
    _pacer.stepDone();
}

void WindowHost::handleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        _closeRequested = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            _closeRequested = true;
        if (isScripted())
            break;
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            enterBackground();
        else if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            enterForeground();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Full screen changes only how the frame is shown, so it works in scripted runs too.
        if (event.type == SDL_KEYDOWN && !event.key.repeat && isFullScreenKey(event.key.keysym)) {
            toggleFullScreen();
            break;
        }
        if (event.key.repeat)
            break;
        if (isBackKey(event.key.keysym.sym))
            postInput(InputEvent::playerKey(KeyCode::Back, event.type == SDL_KEYDOWN));
        else if (event.key.keysym.sym == SDLK_m)
            postInput(InputEvent::playerKey(KeyCode::SoundSwitch, event.type == SDL_KEYDOWN));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        handleMouse(event);
        break;
    default:
        break;
    }
}

void WindowHost::handleMouse(const SDL_Event& event)
{
    Vec2 windowPoint;
    FingerPhase phase = FingerPhase::Move;
    if (event.type == SDL_MOUSEMOTION) {
        windowPoint = Vec2(float(event.motion.x), float(event.motion.y));
    } else if (event.button.button == SDL_BUTTON_LEFT) {
        windowPoint = Vec2(float(event.button.x), float(event.button.y));
        phase = event.type == SDL_MOUSEBUTTONDOWN ? FingerPhase::Down : FingerPhase::Up;
    } else {
        return;
    }
    postInput(InputEvent::playerFinger(phase, kMouseTouchId,
                                       FramePresenter::toFramePixel(windowPoint, _frameSize, windowSizeOf(_window))));
}

void WindowHost::present()
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    _frame->show(Size(float(width), float(height)));
    SDL_GL_SwapWindow(_window);
}

bool WindowHost::captureFrame(const std::string& path, std::string& error)
{
    if (_frame && !_frameDrawn) {
        runtime().director().drawScene();
        _frameDrawn = true;
    }
    return writeFrame(_frame ? _frame->read() : nullptr, "window", path, error);
}

void WindowHost::shutDown()
{
    rememberWindowSize();
    releaseDirector();
    // GL objects go while their context is current.
    _frame.reset();
    runtime().audio().useSilentBackend();
    // The window, its context and SDL itself stay until the process ends: deleting the context or
    // quitting SDL terminates the EGL display, which unloads Mesa's driver with allocations still
    // held, and the leak checker would count the driver's memory as ours.
    if (_window)
        SDL_HideWindow(_window);
}

} // namespace engine
