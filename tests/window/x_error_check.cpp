// Run on an X server (xvfb-run): X errors while the window is open must not end the program.
// It makes the error the window once ended on, an event sent to a window that is gone
// (BadWindow on X_SendEvent), and one of another kind, then closes the window and ends with
// status 0 when both were taken and the run went on.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontends/window/SdlWindowFrontend.h"
#include "frontends/window/XErrors.h"

int main() {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::string error;
    std::unique_ptr<kh::SdlWindowFrontend> window = kh::SdlWindowFrontend::Open(error);
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 3;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window->Window(), &info) || info.subsystem != SDL_SYSWM_X11) {
        std::fprintf(stderr, "not an X window\n");
        return 3;
    }
    Display* display = info.info.x11.display;
    const int before = kh::XErrorGuard::Count();
    const Window gone =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, gone);
    XClientMessageEvent wake{};
    wake.type = ClientMessage;
    wake.window = gone;
    wake.format = 32;
    XSendEvent(display, gone, False, NoEventMask, reinterpret_cast<XEvent*>(&wake));
    XSync(display, False);
    XMapWindow(display, gone);
    XSync(display, False);
    const int taken = kh::XErrorGuard::Count() - before;
    window.reset();
    std::printf("X errors taken: %d\n", taken);
    return taken == 2 ? 0 : 4;
}
