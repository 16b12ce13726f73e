// Drives a real window (run under a virtual X server): the window size stored by the previous run
// comes back, touches land on the right frame pixels after the window is resized (through the bars),
// F11 and Alt+Enter switch full screen on and off (the window covers the screen, with no window
// manager to do it), and the size the window is left at is stored.
// Usage: window_resize_check SETTINGS.json

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/io/Settings.h"
#include "engine/platform/common/Application.h"
#include "engine/platform/sdl/DesktopPlatform.h"
#include "engine/platform/sdl/WindowHost.h"
#include "engine/scene/Scene.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

using engine::Size;
using engine::Vec2;

namespace {

const Size kFrame(720, 1280);

// Records where each touch began, in frame pixels (y down), whatever the view's design size.
class TouchRecorder : public engine::Application {
public:
    bool applicationDidFinishLaunching() override
    {
        engine::Director* director = engine::Director::getInstance();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch* touch, engine::EventTouch*) {
            began = touch->getLocation();
            return true;
        };
        director->getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
        director->runWithScene(engine::Scene::create());
        return true;
    }
    std::optional<Vec2> began;
};

int failures = 0;

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "FAIL: %s\n", what);
        ++failures;
    }
}

Size windowSize(SDL_Window* window)
{
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return {float(width), float(height)};
}

void push(const SDL_Event& event)
{
    SDL_Event copy = event;
    SDL_PushEvent(&copy);
}

// A click at a window point; the frame pixel its touch began at, if one did.
std::optional<Vec2> clickAt(engine::WindowHost& host, TouchRecorder& game, SDL_Window* window, Vec2 point)
{
    game.began.reset();
    SDL_Event event{};
    event.button.windowID = SDL_GetWindowID(window);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = int(point.x);
    event.button.y = int(point.y);
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.state = SDL_PRESSED;
    push(event);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    push(event);
    host.step();
    if (!game.began)
        return std::nullopt;
    const engine::View* view = engine::Director::getInstance()->getView();
    // The inverse of the view's frame-to-world mapping, by two known points.
    const Vec2 origin = view->convertFramePixelToWorld({0, 0});
    const Vec2 unit = view->convertFramePixelToWorld({1, 1}) - origin;
    return Vec2{(game.began->x - origin.x) / unit.x, (game.began->y - origin.y) / unit.y};
}

void pressKey(engine::WindowHost& host, SDL_Keycode key, Uint16 modifiers)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    push(event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    push(event);
    host.step();
}

// Steps until the window has `size` (the X server answers a resize asynchronously).
bool waitForSize(engine::WindowHost& host, SDL_Window* window, Size size)
{
    for (int frame = 0; frame < 120; ++frame) {
        host.step();
        if (windowSize(window) == size)
            return true;
    }
    return false;
}

SDL_Rect screenBounds(SDL_Window* window)
{
    SDL_Rect screen{};
    SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen);
    return screen;
}

// The window's place and size as the X server has them.
SDL_Rect x11Geometry(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    XWindowAttributes attributes{};
    XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes);
    return {attributes.x, attributes.y, attributes.width, attributes.height};
}

bool waitForX11Geometry(engine::WindowHost& host, SDL_Window* window, SDL_Rect expected)
{
    for (int frame = 0; frame < 120; ++frame) {
        host.step();
        const SDL_Rect now = x11Geometry(window);
        if (now.x == expected.x && now.y == expected.y && now.w == expected.w && now.h == expected.h)
            return true;
    }
    const SDL_Rect now = x11Geometry(window);
    std::fprintf(stderr, "the X server has the window at %d,%d %dx%d\n", now.x, now.y, now.w, now.h);
    return false;
}

bool near(const std::optional<Vec2>& pixel, Vec2 expected)
{
    return pixel && std::fabs(pixel->x - expected.x) <= 2.0f && std::fabs(pixel->y - expected.y) <= 2.0f;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_resize_check SETTINGS.json\n");
        return 2;
    }
    engine::Settings* settings = engine::Settings::getInstance();
    settings->setFilePath(argv[1]);
    settings->setIntegerForKey("window_width", 600);
    settings->setIntegerForKey("window_height", 500);
    {
        TouchRecorder game;
        engine::Platform platform = engine::desktopPlatform(kFrame, "window-resize-check");
        platform.settingsFile = argv[1];
        engine::WindowHost host(game, std::move(platform));
        if (host.start() != engine::WindowHost::StartResult::Started) {
            std::fprintf(stderr, "no window: %s\n", host.getStartError().c_str());
            return 2;
        }
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        check(windowSize(window) == Size(600, 500), "the stored window size is restored");

        // Wider than the frame: bars left and right. 900x500 shows the frame 281.25 wide from x 309.375.
        SDL_SetWindowSize(window, 900, 500);
        check(waitForSize(host, window, {900, 500}), "the window takes the new size");
        check(near(clickAt(host, game, window, {450, 250}), {360, 640}), "the centre is the frame's centre");
        check(near(clickAt(host, game, window, {310, 1}), {1.6f, 2}), "the frame's top-left corner");
        check(near(clickAt(host, game, window, {590, 499}), {718.4f, 1278}), "the frame's bottom-right corner");
        check(!clickAt(host, game, window, {100, 250}), "a click on a bar touches nothing");
        // Taller than the frame: bars above and below.
        SDL_SetWindowSize(window, 400, 1000);
        check(waitForSize(host, window, {400, 1000}), "the window takes the second size");
        check(near(clickAt(host, game, window, {200, 500}), {360, 640}), "the centre, bars above and below");
        check(near(clickAt(host, game, window, {1, 145}), {1.8f, 1.8f}), "the top-left corner below the top bar");
        check(!clickAt(host, game, window, {200, 100}), "a click on the top bar touches nothing");

        const SDL_Rect beforeFullScreen = x11Geometry(window);
        pressKey(host, SDLK_F11, KMOD_NONE);
        check(host.isFullScreen(), "F11 switches to full screen");
        // There is no window manager here: SDL's own account is no proof, the X server's window is.
        check(waitForX11Geometry(host, window, screenBounds(window)), "full screen covers the whole screen");
        check(near(clickAt(host, game, window, {640, 512}), {360, 640}), "the screen's centre in full screen");
        pressKey(host, SDLK_F11, KMOD_NONE);
        check(!host.isFullScreen(), "F11 again switches back");
        pressKey(host, SDLK_RETURN, KMOD_LALT);
        check(host.isFullScreen(), "Alt+Enter switches to full screen");
        pressKey(host, SDLK_RETURN, KMOD_NONE);
        check(host.isFullScreen(), "Enter alone does not switch");
        pressKey(host, SDLK_RETURN, KMOD_RALT);
        check(!host.isFullScreen(), "Alt+Enter again switches back");
        check(waitForSize(host, window, {400, 1000}), "leaving full screen gives the window its size back");
        check(waitForX11Geometry(host, window, {beforeFullScreen.x, beforeFullScreen.y, 400, 1000}),
              "leaving full screen gives the window its place back");
        check(near(clickAt(host, game, window, {200, 500}), {360, 640}), "the centre after full screen");
    }
    // The host has ended: it stored the size the window was left at, not the full screen's.
    settings->setFilePath(argv[1]);
    check(settings->getIntegerForKey("window_width", 0) == 400 &&
              settings->getIntegerForKey("window_height", 0) == 1000,
          "the window size is stored when the game ends");
    std::fprintf(stderr, "%s\n", failures ? "window_resize_check: failed" : "window_resize_check: passed");
    return failures ? 1 : 0;
}
