/*
 * Reads one property of the X11 root window to answer yes or no. A null window, a failed SDL query
 * or another window system counts as yes.
 */
#include "engine/platform/sdl/WindowManagerCheck.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine {

bool windowManagerTakesFullScreen(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo checks this version to learn the struct's layout, so it must be set
    // first.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info))
        return true;
#ifdef SDL_VIDEO_DRIVER_X11
    if (info.subsystem == SDL_SYSWM_X11) {
        Display* display = info.info.x11.display;
        const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                              &format, &count, &after, &data);
        if (data)
            XFree(data);
        // A missing property still gives Success, with type None and count 0, so status alone
        // proves nothing.
        return status == Success && type == XA_WINDOW && count == 1;
    }
#endif
    return true;
}

} // namespace engine
