#include "frontends/window/WindowFrontend.h"

#include <cstdio>
#include <string>

#include "console/TextConsole.h"
#include "frontends/window/SdlWindowFrontend.h"
#include "frontends/window/SignalWatch.h"

namespace kh {
namespace {

constexpr int kNoWindowStatus = 2;

// The console shows nothing once the window is gone, whatever way the run ends.
struct Attached {
    explicit Attached(Frontend* frontend) { AttachFrontend(frontend); }
    ~Attached() { AttachFrontend(nullptr); }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;
};

}  // namespace

int RunInWindow(const std::function<int()>& game) {
    return RunInWindow(game, nullptr);
}

int RunInWindow(const std::function<int()>& game,
                const std::function<void(SdlWindowFrontend&)>& prepare) {
    // Before SDL starts any thread of its own, so that none of them takes the signals.
    SignalWatch signals;
    std::string error;
    std::unique_ptr<SdlWindowFrontend> frontend = SdlWindowFrontend::Open(error);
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
    int status = 0;
    {
        Attached attached(frontend.get());
        if (prepare) prepare(*frontend);
        status = game();
        if (!frontend->EndedRun()) {
            ShowScreen();
            if (const std::optional<int> signalled = frontend->Linger()) status = *signalled;
        }
    }
    // The watcher pushes SDL events: it stops while SDL is still there.
    signals.Stop();
    return status;
}

}  // namespace kh
