/*
 * Loads the window code from a shared library at run time, looking next to the executable and then
 * in the installed place, and hands it the program to run. A failure to find or load it ends in
 * one line on stderr and status 2.
 */
#include "app/WindowModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace kh {
namespace {

constexpr int kNoWindowStatus = 2;
constexpr const char* kModule = "kasettihuma-window.so";

std::string ProgramFolder() {
    std::vector<char> path(4096);
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) return ".";
    std::string s(path.data(), static_cast<std::size_t>(n));
    const std::size_t slash = s.rfind('/');
    return slash == std::string::npos ? "." : s.substr(0, slash);
}

}  // namespace

int RunInWindowModule(const Program& program) {
    const std::string folder = ProgramFolder();
    // Beside the game in the build tree; where the installed layout puts it otherwise.
    const std::string places[] = {folder + "/" + kModule,
                                  folder + "/" KH_MODULE_FROM_GAMES "/" + kModule};
    std::string why;
    for (const std::string& place : places) {
        // A file that is there but fails to load ends the search, so the second place is not
        // tried.
        if (access(place.c_str(), F_OK) != 0) continue;
        // RTLD_NOW makes unresolved functions fail here, not in the middle of a game.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            why = dlerror();
            break;
        }
        using Run = int (*)(const Program*);
        // dlsym checks no types, so the module's function has to keep this exact signature.
        auto run = reinterpret_cast<Run>(dlsym(module, "kh_window_run"));
        if (run == nullptr) {
            why = place + " is not the game's window module";
            break;
        }
        // Left open: what it started may still run at exit.
        return run(&program);
    }
    if (why.empty()) why = places[1] + " is missing";
    std::fprintf(stderr, "kasettihuma: the window cannot be opened: %s\n", why.c_str());
    return kNoWindowStatus;
}

}  // namespace kh
