#include "app/ConsoleRun.h"

#include <utility>

#include "console/ScreenCapture.h"
#include "console/TextConsole.h"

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
