#include "frontends/window/RunInWindow.h"

#include <cstdio>
#include <string>

#include "frontends/window/SignalThread.h"
#include "frontends/window/WindowFrontend.h"

namespace kh {
namespace {

constexpr int kNoWindowStatus = 2;

}  // namespace

int RunInWindow(const Program& program) {
    // Before SDL starts any thread of its own, so that none of them takes the signals.
    sdl::SignalThread signals;
    std::string error;
    std::unique_ptr<sdl::WindowFrontend> frontend = sdl::WindowFrontend::Open(error);
    if (!frontend) {
        std::fprintf(stderr, "kasettihuma: %s\n", error.c_str());
        return kNoWindowStatus;
    }
    signals.Start([type = frontend->SignalEventType()](int number) {
        SDL_Event event{};
        event.type = type;
        event.user.code = number;
        SDL_PushEvent(&event);
    });
    ShownScreen last;
    int status = program(*frontend, last);
    if (!frontend->EndedRun() && !last.Dismissed()) {
        if (const std::optional<int> signalled = frontend->Linger(last.View())) status = *signalled;
    }
    // The watcher pushes SDL events: it stops while SDL is still there.
    signals.Stop();
    return status;
}

}  // namespace kh
