/*
 * The id WatchForDestroy returns is what IsDestroyed later compares with each DestroyNotify; its 0
 * makes every event answer false.
 */
#include "frontends/window/WindowGone.h"

#include <SDL_syswm.h>

namespace kh::sdl {

unsigned long WatchForDestroy(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the struct, so it must be set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return info.info.x11.window;
}

bool IsDestroyed(const SDL_Event& event, unsigned long xWindow) {
    if (event.type != SDL_SYSWMEVENT || xWindow == 0 || event.syswm.msg == nullptr) return false;
    const SDL_SysWMmsg& msg = *event.syswm.msg;
    return msg.subsystem == SDL_SYSWM_X11 && msg.msg.x11.event.type == DestroyNotify &&
           msg.msg.x11.event.xdestroywindow.window == xWindow;
}

}  // namespace kh::sdl
