// A stop signal sent to a real headless run, as a player's shell or a supervisor sends it:
// the run ends with the terminal's status, the score list it loaded is saved, and the screen
// files are still written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/RunProgram.h"
#include "tests/support/TestPictures.h"

namespace kh::test {
namespace {

// Answers the offers with `offers`, passes the score screen and the intro, and then stays at
// the first purchase prompt for minutes of real time: its fan animates through twenty virtual
// days before the key comes.
std::string ScriptToThePrompt(const std::string& offers = "key n\nkey n\n") {
    std::string s = "seed 1\n" + offers + "key space\nwait 3000\nkey space\nwait 500\n";
    for (int day = 0; day < 20; ++day) s += "wait 86400000\n";
    return s + "key enter\n";
}

// Processor time the process has used, from /proc: it passes start-up in a small part of this.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
    long user = 0, system = 0;
    fields >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Waits until the run has used `seconds` of processor time; false when it ended first or
// when in two minutes it did not get there: then it is blocked, and killed, as it would hold
// the test's output open for ever.
bool RunsFor(pid_t pid, double seconds, int* raw) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (CpuSeconds(pid) < seconds) {
        if (waitpid(pid, raw, WNOHANG) == pid) return false;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, raw, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Starts the program in `dir` with the stop signals at their defaults, whatever this process
// inherited (a test runner started in the background ignores SIGINT).
pid_t Start(const ScratchDir& dir) {
    const std::string keys = dir.File(".keys");
    const std::string screen = dir.File(".screen");
    const std::string err = dir.File(".stderr");
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (chdir(dir.path().c_str()) != 0) _exit(120);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
    const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) dup2(fd, STDERR_FILENO);
    execl(KH_BINARY, KH_BINARY, "--headless", "--keys", keys.c_str(), "--screen", screen.c_str(),
          static_cast<char*>(nullptr));
    _exit(121);
}

struct SignalCase {
    const char* name;
    int number;
    int status;
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << "SIG" << c.name;
}

class HeadlessSignal : public testing::TestWithParam<SignalCase> {};

TEST_P(HeadlessSignal, EndsWithTheStatusSavesTheLoadedScoresAndWritesTheScreen) {
    ScratchDir dir;
    WriteTestPictures(dir);
    std::string table(240, '\0');
    table.replace(0, 6, "Pekka!");
    table[20] = 0x10;
    table[21] = 0x27;  // 10000
    dir.Write("SCORES.DAT", table);
    const utimbuf old{946684800, 946684800};  // 2000-01-01
    ASSERT_EQ(utime(dir.File("SCORES.DAT").c_str(), &old), 0);
    dir.Write(".keys", ScriptToThePrompt());

    const pid_t pid = Start(dir);
    ASSERT_GT(pid, 0);
    int raw = 0;
    // Half a second of its own processor time puts it well past start-up even under the
    // sanitizers, however loaded the machine is.
    ASSERT_TRUE(RunsFor(pid, 0.5, &raw))
        << "ended before the signal, status " << raw << ": " << dir.Read(".stderr");
    ASSERT_EQ(kill(pid, GetParam().number), 0);
    ASSERT_EQ(waitpid(pid, &raw, 0), pid);

    ASSERT_TRUE(WIFEXITED(raw)) << "killed by signal " << WTERMSIG(raw);
    EXPECT_EQ(WEXITSTATUS(raw), GetParam().status) << dir.Read(".stderr");
    struct stat st {};
    ASSERT_EQ(stat(dir.File("SCORES.DAT").c_str(), &st), 0);
    EXPECT_GT(st.st_mtime, 946684800) << "the list was not saved";
    EXPECT_EQ(dir.Read("SCORES.DAT"), table);
    EXPECT_NE(dir.Read(".screen").find("Montako kasettia ostat?"), std::string::npos)
        << dir.Read(".screen");
}

INSTANTIATE_TEST_SUITE_P(Signals, HeadlessSignal,
                         testing::Values(SignalCase{"TERM", SIGTERM, 143},
                                         SignalCase{"HUP", SIGHUP, 129},
                                         SignalCase{"INT", SIGINT, 130}),
                         [](const testing::TestParamInfo<SignalCase>& p) { return p.param.name; });

// Where a data file could hold the program away from every wait: a text of 3 GiB of zero
// bytes (no line end: the pager used to read it all, tens of seconds a GiB, before its first key)
// and texts and a score list that are FIFOs nobody writes (the opens blocked). A SIGTERM is
// acted on all the same: the run ends with 143, having spent little processor time after it.
TEST(HeadlessSignalAnywhere, AHugeTextOrAFifoDoesNotKeepTheSignalWaiting) {
    struct Case {
        const char* what;
        bool hugeText;
        const char* expectShown;
    };
    const Case cases[] = {{"3 GiB of zero bytes in the instructions", true, "---Paina nappia---"},
                          {"FIFOs for the texts and the score list", false, "Montako kasettia"}};
    for (const Case& c : cases) {
        ScratchDir dir;
        WriteTestPictures(dir);
        int heldScores = -1;
        if (c.hugeText) {
            const int fd = open(dir.File("KHUMA.DOC").c_str(), O_WRONLY | O_CREAT, 0644);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(ftruncate(fd, off_t{3} << 30), 0);
            close(fd);
            dir.Write("TARINA.TXT", "");
            // A key for each page it could show, so that the script outlasts the file.
            std::string keys = "seed 1\nkey y\n";
            for (int page = 0; page < 50000; ++page) keys += "key x\n";
            dir.Write(".keys", keys);
        } else {
            for (const char* name : {"KHUMA.DOC", "TARINA.TXT", "SCORES.DAT"})
                ASSERT_EQ(mkfifo(dir.File(name).c_str(), 0644), 0) << name;
            // Both ends held here: whatever the program wrote into it would stay to be seen.
            heldScores = open(dir.File("SCORES.DAT").c_str(), O_RDWR | O_NONBLOCK);
            ASSERT_GE(heldScores, 0);
            dir.Write(".keys", ScriptToThePrompt("key y\nkey y\nkey x\n"));
        }

        const pid_t pid = Start(dir);
        ASSERT_GT(pid, 0);
        int raw = 0;
        ASSERT_TRUE(RunsFor(pid, 0.5, &raw))
            << c.what << ": ended (status " << raw
            << ") or blocked before the signal: " << dir.Read(".stderr");
        const double before = CpuSeconds(pid);
        ASSERT_EQ(kill(pid, SIGTERM), 0);
        rusage used{};
        ASSERT_EQ(wait4(pid, &raw, 0, &used), pid);
        const double after =
            static_cast<double>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
            static_cast<double>(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
        ASSERT_TRUE(WIFEXITED(raw)) << c.what << ": killed by signal " << WTERMSIG(raw);
        EXPECT_EQ(WEXITSTATUS(raw), 143) << c.what << ": " << dir.Read(".stderr");
        // A page of the pager costs milliseconds; the unbounded read took a minute and more.
        EXPECT_LT(after - before, 3.0) << c.what;
        EXPECT_NE(dir.Read(".screen").find(c.expectShown), std::string::npos) << c.what;
        if (heldScores >= 0) {
            char byte = 0;
            EXPECT_LT(read(heldScores, &byte, 1), 0) << c.what << ": written into the FIFO";
            close(heldScores);
        }
    }
}

}  // namespace
}  // namespace kh::test
