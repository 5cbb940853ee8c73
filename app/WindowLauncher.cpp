// The launcher: a window run is handed to the window program, so that no other start maps
// the window's libraries. The process stays the player's: its pid, signals, standard
// streams and exit status.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/WindowProgram.h"

namespace kh {
namespace {

constexpr int kNoWindowStatus = 2;
constexpr const char* kWindowProgram = "kasettihuma-window";

void SayNoWindow(const std::string& why) {
    std::fprintf(stderr, "kasettihuma: the window cannot be opened: %s\n", why.c_str());
}

}  // namespace

std::string LauncherPath() {
    return OwnFile();
}

int HandOverWindowRun(const Options& o, char** argv) {
    // --help is answered here: it needs no window.
    if (!o.window || o.help) return 0;
    const std::string exe = LauncherPath();
    // Never a program of the current directory's.
    if (exe.empty()) {
        SayNoWindow("the game's own place is unknown (/proc/self/exe)");
        return kNoWindowStatus;
    }
    const std::string folder = exe.substr(0, exe.rfind('/'));
    // Beside the launcher in the build tree; where the installed layout puts it otherwise.
    const std::string places[] = {folder + "/" + kWindowProgram,
                                  folder + "/" KH_WINDOW_FROM_GAMES "/" + kWindowProgram};
    for (const std::string& place : places) {
        if (access(place.c_str(), F_OK) != 0) continue;
        execv(place.c_str(), argv);
        SayNoWindow(place + ": " + std::strerror(errno));
        return kNoWindowStatus;
    }
    // Installed from the packages, the terminal game comes without the window.
    SayNoWindow(places[1] + " is missing: it comes in the package " KH_WINDOW_PACKAGE);
    return kNoWindowStatus;
}

int RunInWindowHere(const Program&) {
    // Not reached: a window run has been handed over by now.
    SayNoWindow("this program has no window");
    return kNoWindowStatus;
}

}  // namespace kh
