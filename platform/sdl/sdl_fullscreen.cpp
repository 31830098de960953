// SPDX-License-Identifier: MIT
// Full screen and back (Alt+Enter). Where a window manager runs, SDL's
// desktop full screen asks it to cover the display. Without one (a bare X
// server, a kiosk session) nobody would carry that out and the picture
// would be drawn for the whole display into the unchanged window, offset
// and cut; there the window itself is moved over the display, without a
// border. Back in the window, its size and place are restored.
#include <SDL_syswm.h>

#include "platform/sdl/sdl_machine.h"

#if defined(SDL_VIDEO_DRIVER_X11) && defined(ZIRUVAZI_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace sdl {

namespace {

SDL_Rect windowed{0, 0, 0, 0};  // the window before it went full screen
bool covering_by_hand = false;

// Whether a window manager runs; true where that cannot be told, so that
// SDL's own full screen is used.
bool window_manager_present() {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(ZIRUVAZI_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(machine.window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool present = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                      &format, &count, &after, &data) == Success &&
                   type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return present;
#else
    return true;
#endif
}

}  // namespace

void set_fullscreen(bool on) {
    if (on == machine.fullscreen) return;
    if (on) {
        SDL_GetWindowPosition(machine.window, &windowed.x, &windowed.y);
        SDL_GetWindowSize(machine.window, &windowed.w, &windowed.h);
        covering_by_hand = !window_manager_present();
        if (covering_by_hand) {
            SDL_Rect display;
            SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(machine.window), &display);
            SDL_SetWindowBordered(machine.window, SDL_FALSE);
            SDL_SetWindowPosition(machine.window, display.x, display.y);
            SDL_SetWindowSize(machine.window, display.w, display.h);
            SDL_RaiseWindow(machine.window);
        } else {
            SDL_SetWindowFullscreen(machine.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
    } else {
        if (covering_by_hand) SDL_SetWindowBordered(machine.window, SDL_TRUE);
        else SDL_SetWindowFullscreen(machine.window, 0);
        SDL_SetWindowSize(machine.window, windowed.w, windowed.h);
        SDL_SetWindowPosition(machine.window, windowed.x, windowed.y);
    }
    machine.fullscreen = on;
    update_pointer();
}

}  // namespace sdl
