// The real program with --window: no display, and signals from outside.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include "tests/frontends/raster/GamePictures.h"
#include "tests/support/RunProgram.h"

// Starts the built program as a separate process and judges it from outside, by its exit status,
// its standard error and the files it leaves. Each test works in a ScratchDir of its own with the
// game's pictures in it. The display is chosen through environment variables of the test process,
// which the started programs inherit, so a value that is not unset stays for later tests in the
// same process. RunWithArgs and Shell wait for the program to end; the last test spawns it
// directly, because it has to signal it while it runs.
extern char** environ;

namespace kh::test {
namespace {

TEST(WindowProgram, WithoutADisplaySaysSoInOneLine) {
    // All three go, so that SDL finds no display even when the tests are run on a desktop.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    ScratchDir dir;
    WriteGamePictures(dir);
    const RunResult r = RunWithArgs(dir, {"--window"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    ASSERT_FALSE(r.err.empty());
    // The first newline being the last character means exactly one line. For an empty text both
    // sides would be equal too, as npos and 0 - 1 are the same unsigned value, hence the assertion
    // before this.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_FALSE(dir.Exists("SCORES.DAT"));
}

TEST(WindowProgram, NamedDriverThatFailsSaysSoInOneLine) {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    ScratchDir dir;
    WriteGamePictures(dir);
    const RunResult r = RunWithArgs(dir, {"--window"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

// Runs `command` through the shell in `dir`; its status, and what it wrote to standard error.
std::pair<int, std::string> Shell(const ScratchDir& dir, const std::string& command) {
    // The redirection belongs to the command and is opened after the cd, so err.txt lands in the
    // scratch directory. A shell that did not exit normally gives -1, which no exit status can
    // equal.
    const int raw = std::system(("cd '" + dir.path() + "' && " + command + " 2> err.txt").c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, dir.Read("err.txt")};
}

// The launcher alone, first with no window program anywhere, then with one it cannot start.
TEST(WindowProgram, ALauncherWithoutItsWindowProgramSaysSoInOneLine) {
    ScratchDir dir;
    WriteGamePictures(dir);
    // The copy stands alone in the scratch directory, with no window program beside it.
    std::filesystem::copy_file(KH_BINARY, dir.File("game"));
    for (const char* why : {"kasettihuma-window is missing: it comes in the package "
                            "kasettihuma-window",
                            "Permission denied"}) {
        // Write makes a file without execute permission, so the launcher finds it but cannot start
        // it. It stays in the directory, so the case of the missing program has to come first.
        if (std::string(why) == "Permission denied") dir.Write("kasettihuma-window", "");
        const auto [status, err] = Shell(dir, "./game --window");
        EXPECT_EQ(status, 2) << why;
        // A backward search from position 0 can match only at the start, so this tests the prefix.
        EXPECT_EQ(err.rfind("kasettihuma: the window cannot be opened: ", 0), 0u) << err;
        EXPECT_NE(err.find(why), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
        EXPECT_FALSE(dir.Exists("SCORES.DAT"));
    }
}

TEST(WindowProgram, OnlyTheWindowLoadsTheWindowsLibraries) {
    ScratchDir dir;
    WriteGamePictures(dir);
    dir.Write("keys.txt", "key n\nkey n\n");
    // The dynamic loader names every library it opens.
    for (const std::string args : {"--version", "--headless --keys keys.txt"}) {
        const auto [status, err] =
            Shell(dir, std::string("LD_DEBUG=files '") + KH_BINARY + "' " + args);
        // Guards the checks after it: without any loader output, the absence of a library's name
        // would prove nothing.
        EXPECT_NE(err.find("libc.so"), std::string::npos) << args << ": no loader output";
        // Nor libpng, opened for --png alone, nor the C++ runtime where it is linked in.
        for (const char* library : {"libSDL2", "kasettihuma-window", "libpng", "libz."})
            EXPECT_EQ(err.find(library), std::string::npos) << args << ": " << library;
        // Checked both ways: the runtime libraries must be absent where they are linked in and
        // must be named where they are not.
        for (const char* library : {"libstdc++", "libgcc_s"})
            EXPECT_EQ(err.find(library) == std::string::npos, KH_STATIC_RUNTIME != 0)
                << args << ": " << library;
    }
    // The counterpart: --window does have to load SDL. A driver that does not exist makes that run
    // end by itself with status 2.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    const auto [status, err] =
        Shell(dir, std::string("LD_DEBUG=files '") + KH_BINARY + "' --window");
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find("libSDL2"), std::string::npos) << "the window program was not started";
}

// True once the process has SIGTERM blocked: the window's signal watch is in place.
bool WatchesSignals(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    // SigBlk is a hexadecimal mask with signal n at bit n - 1: SIGTERM is 15, so a mask of 4000,
    // bit 14 alone, means blocked. If the file cannot be opened, no line is read and the answer is
    // false.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigBlk:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

TEST(WindowProgram, TerminatedFromOutsideEndsWithItsStatus) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ScratchDir dir;
    WriteGamePictures(dir);
    const std::string binary = KH_BINARY;
    char* argv[] = {const_cast<char*>(binary.c_str()), const_cast<char*>("--window"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, dir.File("err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::filesystem::path previous = std::filesystem::current_path();
    // The child takes over the directory its parent is in when it is spawned, so the test moves
    // there just for the call.
    std::filesystem::current_path(dir.path());
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, environ), 0);
    std::filesystem::current_path(previous);
    posix_spawn_file_actions_destroy(&actions);
    const auto start = std::chrono::steady_clock::now();
    // A SIGTERM sent before the watch is in place would kill the program by default instead of
    // giving a status. After 20 seconds the wait gives up and the signal is sent anyway, so the
    // test does not hang here.
    while (!WatchesSignals(pid) &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Into the start-up, where the program waits at the first offer.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(pid, SIGTERM);
    int raw = 0;
    ASSERT_EQ(waitpid(pid, &raw, 0), pid);
    // The program has to turn the signal into an exit of its own, with 128 + 15 = 143; being
    // killed by the signal fails here.
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
    EXPECT_EQ(WEXITSTATUS(raw), 143) << dir.Read("err");
}

}  // namespace
}  // namespace kh::test
