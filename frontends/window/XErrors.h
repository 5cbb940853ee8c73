#pragma once
// An error from the X server never ends the program. Xlib's own handler prints the error and
// exits with status 1, and SDL's hands on to it; but an error can come from a request the
// program had no part in. SDL wakes its own event wait by sending an event to the window on a
// second connection, and that event can reach the server after the window is gone: the
// window then ended with BadWindow on X_SendEvent, and status 1, at the last key of the game.
// While a guard lives, errors are named on standard error, the harmless one left quiet, and
// the run goes on.
namespace kh::sdl {

class XErrorGuard {
  public:
    XErrorGuard();   // before SDL starts its video, so that SDL's handler hands on to this one
    ~XErrorGuard();  // puts back the handler there was before
    XErrorGuard(const XErrorGuard&) = delete;
    XErrorGuard& operator=(const XErrorGuard&) = delete;
};

// The connection to the X server lost (the server stopped, the client killed) is no error
// Xlib lets a program live through: its handler ends the process. While a guard lives, `last`
// runs there, as a closed window's end would, and the process ends with `status`.
void OnLostDisplay(void (*last)(), int status);

}  // namespace kh::sdl
