// Run on an X server (xvfb-run): X errors while the window is open must not end the program.
// It makes the error the window once ended on, an event sent to a window that is gone
// (BadWindow on X_SendEvent, request 25), and one of another kind (X_MapWindow, request 8),
// then closes the window and ends with status 0 when the run went on past both, the first
// left quiet and the second named.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontends/window/WindowFrontend.h"

int main() {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::string error;
    std::unique_ptr<kh::sdl::WindowFrontend> window = kh::sdl::WindowFrontend::Open(error);
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 3;
    }
    // The front-end's window is the only one: SDL numbers them from 1.
    SDL_Window* sdlWindow = nullptr;
    for (Uint32 id = 1; !sdlWindow && id < 1000; ++id) sdlWindow = SDL_GetWindowFromID(id);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!sdlWindow || !SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11) {
        std::fprintf(stderr, "not an X window\n");
        return 3;
    }
    Display* display = info.info.x11.display;
    // What the guard says about the errors, caught from standard error.
    std::FILE* said = std::tmpfile();
    const int savedError = dup(2);
    dup2(fileno(said), 2);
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
    std::fflush(stderr);
    dup2(savedError, 2);
    close(savedError);
    std::string text;
    std::rewind(said);
    for (int c = std::fgetc(said); c != EOF; c = std::fgetc(said)) text += static_cast<char>(c);
    std::fclose(said);
    window.reset();
    std::fputs(text.c_str(), stderr);
    const bool quiet = text.find("(25)") == std::string::npos;
    const bool named = text.find("an X request (8) failed") != std::string::npos;
    std::printf("the run went on; the late wake-up %s, the other error %s\n",
                quiet ? "quiet" : "NAMED", named ? "named" : "NOT NAMED");
    return quiet && named ? 0 : 4;
}
