#pragma once
// Another X client may destroy the game's window (a window manager's kill, xdotool). SDL says
// nothing of it and goes on drawing into a window that is not there, one X error at a time,
// and destroying it again waits for an unmap that never comes. The X server's word for it
// comes through SDL's window-system events.
#include <SDL.h>

namespace kh::sdl {

// Asks SDL for the window system's own events; the X window of `window`, or 0 elsewhere.
unsigned long WatchForDestroy(SDL_Window* window);

// The event says that the X window `xWindow` is gone.
bool IsDestroyed(const SDL_Event& event, unsigned long xWindow);

}  // namespace kh::sdl
