// The window program: the game with the window built in, installed among the game's
// private files and started by the launcher for --window.
#include <unistd.h>

#include <string>

#include "app/WindowProgram.h"
#include "frontends/window/RunInWindow.h"
#include "frontends/window/WindowFrontend.h"
#include "frontends/window/XErrors.h"
#include "game/EarlyEnd.h"

namespace kh {

int HandOverWindowRun(const Options&, char**) {
    return 0;
}

int RunInWindowHere(const Program& program) {
    // The display gone ends the game as closing the window does.
    sdl::OnLostDisplay([] { EndEarly(ExitCause::WindowClosed); }, sdl::kClosedWindowStatus);
    return RunInWindow(program);
}

std::string LauncherPath() {
    const std::string own = OwnFile();
    if (own.empty()) return {};
    const std::string folder = own.substr(0, own.rfind('/'));
    // The installed data are found from the launcher's place, as its own runs find them:
    // beside this program in the build tree, where the installed layout puts it otherwise.
    std::string beside = folder + "/kasettihuma";
    if (access(beside.c_str(), X_OK) == 0) return beside;
    return folder + "/" KH_GAMES_FROM_WINDOW "/kasettihuma";
}

}  // namespace kh
