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

#include "tests/RunProgram.h"
#include "tests/font/GamePictures.h"

// Passed to posix_spawn, so the child sees the SDL_VIDEODRIVER set in this process.
extern char** environ;

namespace kh::test {
namespace {

TEST(WindowProgram, WithoutADisplaySaysSoInOneLine) {
    // Cleared so that a desktop session running the tests does not lend the program its display.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    ScratchDir dir;
    WriteGamePictures(dir);
    const RunResult r = RunWithArgs(dir, {"--window"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    // With empty output, find() gives npos and size() - 1 wraps round to the same value, so the
    // one-line check below would pass.
    ASSERT_FALSE(r.err.empty());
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

// True once the process has SIGTERM blocked: the window's signal watch is in place.
bool WatchesSignals(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    // SigBlk is a hexadecimal mask with signal n at bit n - 1. SIGTERM is 15 on Linux, so a mask
    // of 4000 gives true. If the file cannot be opened, the loop never runs and the result is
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
    // The child inherits the working directory, so this process moves into the scratch directory
    // just for the spawn and then goes back.
    std::filesystem::current_path(dir.path());
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, environ), 0);
    std::filesystem::current_path(previous);
    posix_spawn_file_actions_destroy(&actions);
    const auto start = std::chrono::steady_clock::now();
    // A SIGTERM that arrives before the signal is blocked would kill the program outright and fail
    // the WIFEXITED check. The wait gives up after 20 seconds, so a program that never blocks it
    // cannot hang the test here.
    while (!WatchesSignals(pid) &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Into the start-up, where the program waits at the first offer.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(pid, SIGTERM);
    int raw = 0;
    ASSERT_EQ(waitpid(pid, &raw, 0), pid);
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
    // 143 is 128 + 15, the status a shell reports for a program ended by SIGTERM, but here the
    // program returns it by exiting normally.
    EXPECT_EQ(WEXITSTATUS(raw), 143) << dir.Read("err");
}

}  // namespace
}  // namespace kh::test
