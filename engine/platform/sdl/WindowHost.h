#pragma once

#include "engine/base/Geometry.h"
#include "engine/platform/common/FramePacer.h"
#include "engine/platform/common/Host.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

class Application;
class ScaledFrame;

// Runs an application in an SDL2 window with an OpenGL ES 2 context, in real time: a frame that comes
// late is not drawn, so the game keeps its pace on a slow machine (FramePacer). The device
// frame is drawn off-screen at its own size (so screenshots have it) and shown scaled to fit the
// window, keeping its aspect. The mouse is the finger, Escape and Backspace the back key, M the
// sound switch (KeyCode::SoundSwitch);
// minimising or losing focus sends the application to the background, coming back brings it to
// the foreground; closing the window ends the game. F11 or Alt+Enter switch full screen on and
// off. The window size is kept in the settings when the game ends and restored at the next start
// (not for scripted runs, which always open the same window). A scripted run takes no mouse, keys or
// focus changes, but closing the window still ends it. One per process: its window and
// context last until the process ends.
class WindowHost : public Host {
public:
    enum class StartResult { Started, NoDisplay, Failed };

    // The platform's surface name is the window's title (and the view's name): desktopPlatform().
    WindowHost(Application& application, Platform platform);
    ~WindowHost() override;

    // Display, window, context, frame, renderer, view, audio device, then the launch hook.
    // NoDisplay when there is no display to open a window on; getStartError() says why.
    StartResult start();
    bool isFullScreen() const;

    // Handles the window's events, runs one frame, shows it unless it runs late, and waits for the
    // frame's time.
    void step() override;
    bool captureFrame(const std::string& path, std::string& error) override;

private:
    bool createWindowAndContext();
    Size initialWindowSize() const;
    void toggleFullScreen();
    void coverScreen(bool cover);
    void rememberWindowSize();
    void handleEvent(const SDL_Event& event);
    void handleMouse(const SDL_Event& event);
    void present();
    void shutDown();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::unique_ptr<ScaledFrame> _frame;

    // The window's size and place before it went full screen.
    Size _windowedSize;
    struct {
        int x = 0, y = 0;
    } _windowedPosition;
    // Full screen laid by hand over the screen (no window manager took the request).
    bool _coversScreen = false;
    FramePacer _pacer;
    // False while the last frame run was left undrawn (a shot draws it first).
    bool _frameDrawn = false;
    bool _closeRequested = false;
};

} // namespace engine
