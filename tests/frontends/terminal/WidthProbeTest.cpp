#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "frontends/terminal/WidthProbe.h"

namespace kh::terminal {
namespace {

TEST(WidthProbe, ReadsTheColumnOfACursorReport) {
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
        tcgetattr(slave_, &before_);
        thread_ = std::thread([this] { Run(); });
    }
    ~FakeTerminal() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        close(master_);
        close(slave_);
    }
    int slave() const { return slave_; }
    // Everything the probe wrote. A pseudo-terminal hands writes on to its far end a moment
    // later, so a mark written after them shows when the last of them has come through.
    std::string Seen() {
        WriteAll(slave_, kEndMark);
        if (thread_.joinable()) thread_.join();
        const std::size_t mark = seen_.rfind(kEndMark);
        EXPECT_NE(mark, std::string::npos) << "the far end never saw the end mark";
        return seen_.substr(0, mark);
    }
    bool SettingsKept() const {
        termios now{};
        tcgetattr(slave_, &now);
        return now.c_lflag == before_.c_lflag && now.c_cc[VMIN] == before_.c_cc[VMIN];
    }

  private:
    static constexpr std::string_view kEndMark = "<end of probe>";

    static void WriteAll(int fd, std::string_view text) {
        if (!text.empty()) [[maybe_unused]]
            auto n = write(fd, text.data(), text.size());
    }

    void Run() {
        bool answered = false;
        WriteAll(master_, typed_);
        // Bounded only so that a mark that never comes fails the test instead of hanging it.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!stop_ && seen_.find(kEndMark) == std::string::npos &&
               std::chrono::steady_clock::now() < giveUp) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0) continue;
            char buffer[256];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            seen_.append(buffer, static_cast<std::size_t>(n));
            if (!answered && seen_.find("\x1b[6n") != std::string::npos) {
                answered = true;
                WriteAll(master_, answer_);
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
    const std::pair<std::string, Width> cases[] = {
        {"\x1b[7;2R", Width::Narrow}, {"\x1b[7;3R", Width::Wide}, {"", Width::Unknown}};
    for (const auto& [answer, expected] : cases) {
        FakeTerminal t(answer);
        // A silent terminal is given up on after the time allowed; an answer ends the wait at
        // once, long before a time allowed that is far beyond any delay of a loaded machine.
        const int allowed = expected == Width::Unknown ? 300 : 30000;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ProbeAmbiguousWidth(t.slave(), t.slave(), allowed), expected);
        const auto took = std::chrono::steady_clock::now() - start;
        if (expected == Width::Unknown) {
            EXPECT_GE(took, std::chrono::milliseconds(allowed - 10));
        } else {
            EXPECT_LT(took, std::chrono::milliseconds(allowed)) << "waited after the answer";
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
