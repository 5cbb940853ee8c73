// Run on an X server (xvfb-run): the window tells the desktop who it is, the class being the
// menu entry's id and the icon the one the art generator drew, so that a desktop shows it
// under its menu entry with its own icon. Ends with status 0 when both hold.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontends/window/WindowFrontend.h"
#include "frontends/window/WindowIcon.h"

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("SDL_VIDEO_X11_WMCLASS");
    std::string error;
    std::unique_ptr<kh::sdl::WindowFrontend> window = kh::sdl::WindowFrontend::Open(error);
    if (!window) return Fail("no window: " + error);
    SDL_Window* sdlWindow = nullptr;
    for (Uint32 id = 1; !sdlWindow && id < 1000; ++id) sdlWindow = SDL_GetWindowFromID(id);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!sdlWindow || !SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return Fail("not an X window");
    Display* display = info.info.x11.display;
    const Window xWindow = info.info.x11.window;

    XClassHint hint{};
    if (!XGetClassHint(display, xWindow, &hint)) return Fail("the window has no class");
    const std::string name = hint.res_name ? hint.res_name : "";
    const std::string kind = hint.res_class ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    if (name != KH_DESKTOP_ID || kind != KH_DESKTOP_ID)
        return Fail("the window's class is " + name + "/" + kind + ", not " KH_DESKTOP_ID);

    // _NET_WM_ICON: width, height, then a pixel a cardinal, alpha red green blue from the top.
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, xWindow, XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 20,
                       False, XA_CARDINAL, &type, &format, &count, &after, &data);
    const auto* icon = reinterpret_cast<const unsigned long*>(data);
    const auto size = static_cast<unsigned long>(kh::kWindowIconSize);
    if (!icon || count < 2 + size * size || icon[0] != size || icon[1] != size) {
        if (data) XFree(data);
        return Fail("the window has no icon of the drawn size");
    }
    unsigned long differing = 0;
    for (unsigned long i = 0; i < size * size; ++i) {
        const unsigned char* rgba = kh::kWindowIconRgba + 4 * i;
        const unsigned long want = (static_cast<unsigned long>(rgba[3]) << 24) |
                                   (static_cast<unsigned long>(rgba[0]) << 16) |
                                   (static_cast<unsigned long>(rgba[1]) << 8) | rgba[2];
        // Where it is see-through the colour does not count.
        if (rgba[3] == 0 ? (icon[2 + i] >> 24) != 0 : (icon[2 + i] & 0xffffffffUL) != want)
            ++differing;
    }
    XFree(data);
    if (differing != 0)
        return Fail(std::to_string(differing) + " pixels of the icon differ from the drawn one");
    std::puts("class and icon hold");
    return 0;
}
