#pragma once

struct SDL_Window;

namespace engine {

// Whether something on the window's display acts on a full-screen request. On X11 that is a window
// manager that announces itself (the root window's _NET_SUPPORTING_WM_CHECK); without one the request
// changes only what SDL believes, and the window has to be laid over the screen by hand. Other window
// systems always answer.
bool windowManagerTakesFullScreen(SDL_Window* window);

} // namespace engine
