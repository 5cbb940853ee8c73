#include "app/ConsoleRun.h"

#include <utility>

#include "console/ConsoleEngine.h"
#include "console/ScreenCapture.h"
#include "frontends/toolkit/StopSignals.h"

namespace kh {
namespace {

// Whatever way the game ends, the console lets go of the front-end.
struct Attached {
    explicit Attached(Frontend* frontend) { AttachFrontend(frontend); }
    ~Attached() { AttachFrontend(nullptr); }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;
};

}  // namespace

int PlayOnConsole(const std::function<int()>& game, Frontend& frontend, ShownScreen& last) {
    int status = 0;
    {
        const Attached attached(&frontend);
        status = game();
    }
    // A stop signal that came while the game saved at its end (no wait was left to notice
    // it) still ends the run with its status, once the list is kept.
    if (status == 0)
        if (const int signal = StopSignalNotes::PendingStop()) status = StopStatus(signal);
    // Freshly attached, the capture is shown the whole screen, cursor included.
    ScreenCapture capture;
    const Attached attached(&capture);
    ShowScreen();
    last = capture.Screen();
    return status;
}

Program OnConsole(std::function<int()> game) {
    return [game = std::move(game)](Frontend& frontend, ShownScreen& last) {
        return PlayOnConsole(game, frontend, last);
    };
}

}  // namespace kh
