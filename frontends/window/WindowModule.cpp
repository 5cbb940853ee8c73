// The window as a module the game opens only for --window, so that every other start loads
// none of the window's libraries. The game's own symbols stand for the console and toolkit.
#include "frontends/window/WindowFrontend.h"

extern "C" __attribute__((visibility("default"))) int kh_window_run(const kh::Program* program) {
    return kh::RunInWindow(*program);
}
