/*
 * Runs the ambiguous-width probe and the ASCII question against a pseudo-terminal instead of a
 * real screen. The code under test gets the slave end as both input and output, while a
 * FakeTerminal thread reads the master end, records what arrives and answers the first cursor
 * query. Each test then compares the verdict, the terminal settings and the recorded bytes; the
 * recording is asked for last, because that stops the thread.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "frontends/terminal/WidthProbe.h"

namespace kh::terminal {
namespace {

TEST(WidthProbe, ReadsTheColumnOfACursorReport) {
    // Zero means no usable report: a number missing, a stray byte or no final R. Typed text before
    // a report is skipped, and of two reports the later one counts, hence 81 and not 2.
    const std::pair<std::string, int> cases[] = {
        {"\x1b[12;3R", 3}, {"typed\x1b[1;2R", 2}, {"\x1b[1;2R\x1b[40;81R", 81},
        {"\x1b[5R", 0},    {"\x1b[;3R", 0},       {"\x1b[1;x3R", 0},
        {"", 0},           {"\x1b[1;2", 0},
    };
    for (const auto& [text, column] : cases) EXPECT_EQ(ReportedColumn(text), column) << text;
}

// A pseudo-terminal whose far end answers the cursor query as a terminal would.
class FakeTerminal {
  public:
    explicit FakeTerminal(std::string answer, std::string typed = "")
        : answer_(std::move(answer)), typed_(std::move(typed)) {
        EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
        // Saved before the code under test gets the slave, so SettingsKept() has the untouched
        // settings to compare with.
        tcgetattr(slave_, &before_);
        thread_ = std::thread([this] { Run(); });
    }
    ~FakeTerminal() {
        // The thread still polls and reads master_, so it must be joined before the descriptors
        // close. After Seen() it is no longer joinable.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        close(master_);
        close(slave_);
    }
    int slave() const { return slave_; }
    std::string Seen() {
        // seen_ has no lock: once the thread is joined, the caller is its only user.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        // On a loaded machine the reader may stop before it has read the last writes.
        pollfd p{master_, POLLIN, 0};
        char buffer[256];
        while (poll(&p, 1, 0) > 0) {
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            seen_.append(buffer, static_cast<std::size_t>(n));
        }
        return seen_;
    }
    bool SettingsKept() const {
        termios now{};
        tcgetattr(slave_, &now);
        return now.c_lflag == before_.c_lflag && now.c_cc[VMIN] == before_.c_cc[VMIN];
    }

  private:
    void Run() {
        bool answered = false;
        if (!typed_.empty()) [[maybe_unused]]
            auto n = write(master_, typed_.data(), typed_.size());
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            // The 10 ms limit lets the loop notice stop_ even when nothing is written.
            if (poll(&p, 1, 10) <= 0) continue;
            char buffer[256];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            seen_.append(buffer, static_cast<std::size_t>(n));
            // Searches all bytes so far, since the query may be split between two reads.
            if (!answered && seen_.find("\x1b[6n") != std::string::npos) {
                answered = true;
                if (!answer_.empty()) [[maybe_unused]]
                    auto w = write(master_, answer_.data(), answer_.size());
            }
        }
    }

    std::string answer_, typed_, seen_;
    int master_ = -1, slave_ = -1;
    termios before_{};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(WidthProbe, TellsNarrowFromWideFromSilent) {
    // After the carriage return the character starts in column 1, so a report of column 2 means
    // one cell and column 3 means two.
    const std::pair<std::string, Width> cases[] = {
        {"\x1b[7;2R", Width::Narrow}, {"\x1b[7;3R", Width::Wide}, {"", Width::Unknown}};
    for (const auto& [answer, expected] : cases) {
        FakeTerminal t(answer);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ProbeAmbiguousWidth(t.slave(), t.slave(), 300), expected);
        const auto took = std::chrono::steady_clock::now() - start;
        // Silence must use up the 300 ms limit, less a little slack; an answer must end the wait
        // early.
        if (expected == Width::Unknown) {
            EXPECT_GE(took, std::chrono::milliseconds(290));
        } else {
            EXPECT_LT(took, std::chrono::milliseconds(250)) << "waited after the answer";
        }
        EXPECT_TRUE(t.SettingsKept());
        const std::string seen = t.Seen();
        // One shade character of ambiguous width (U+2592), the question, and the line wiped.
        EXPECT_EQ(seen.find("\r\xE2\x96\x92\x1b[6n"), 0u) << seen;
        EXPECT_EQ(seen.substr(seen.size() - 4), "\r\x1b[K");
    }
}

TEST(WidthProbe, AsksWhetherToPlayInAscii) {
    const std::pair<std::string, WideChoice> cases[] = {
        {"\r", WideChoice::Ascii}, {"q", WideChoice::Quit}, {"\x1b", WideChoice::Quit}};
    for (const auto& [typed, expected] : cases) {
        FakeTerminal t("", typed);
        EXPECT_EQ(AskAboutWideCharacters(t.slave(), t.slave()), expected);
        EXPECT_TRUE(t.SettingsKept());
        EXPECT_NE(t.Seen().find("narrow"), std::string::npos);
    }
}

}  // namespace
}  // namespace kh::terminal
