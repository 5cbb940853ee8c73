/*
 * Swaps Xlib's two process-wide error handlers for its own while a guard lives; the old ones sit
 * in file-wide variables, so only one guard may live at a time.
 */
#include "frontends/window/XErrors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>
#include <cstdlib>

namespace kh::sdl {
namespace {

XErrorHandler previous = nullptr;
XIOErrorHandler previousIo = nullptr;
void (*lastWords)() = nullptr;
int lostStatus = 1;

int OnIoError(Display*) {
    std::fprintf(stderr, "kasettihuma: the connection to the display was lost\n");
    if (lastWords) lastWords();
    // Ends at once, with no destructors or atexit handlers, so lastWords must do any cleanup; Xlib
    // would exit by itself if this returned.
    std::_Exit(lostStatus);
}

int OnXError(Display* display, XErrorEvent* error) {
    // The wake-up that came too late for its window says nothing the player needs.
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    char text[256] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "kasettihuma: an X request (%d) failed: %s; going on\n",
                 error->request_code, text);
    return 0;
}

}  // namespace

XErrorGuard::XErrorGuard() {
    previous = XSetErrorHandler(OnXError);
    previousIo = XSetIOErrorHandler(OnIoError);
}

// Both values are read only when the connection breaks, so a later call replaces them.
void OnLostDisplay(void (*last)(), int status) {
    lastWords = last;
    lostStatus = status;
}

XErrorGuard::~XErrorGuard() {
    XSetErrorHandler(previous);
    XSetIOErrorHandler(previousIo);
}

}  // namespace kh::sdl
