/*
 * Finds out how wide the terminal draws an ambiguous character by printing one and reading back
 * the cursor position, and asks the player what to do when it is wide. Both conversations put the
 * input in character mode for their duration and wait through WaitForInput, which also watches for
 * stop signals. The probe collects bytes until ReportedColumn finds a full report or the time is
 * up.
 */
#include "frontends/terminal/WidthProbe.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "frontends/toolkit/StopSignals.h"

namespace kh::terminal {
namespace {

void WriteText(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Character input without echo for as long as it lives.
class QuietInput {
  public:
    explicit QuietInput(int fd) : fd_(fd) {
        ok_ = tcgetattr(fd_, &saved_) == 0;
        if (!ok_) return;
        termios quiet = saved_;
        // A cursor report does not end in a newline, so line mode would keep it from being read;
        // with echo on, it would show up on the screen.
        quiet.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        // A read returns as soon as one byte is there, without a timer; the time limit lies in
        // poll instead.
        quiet.c_cc[VMIN] = 1;
        quiet.c_cc[VTIME] = 0;
        tcsetattr(fd_, TCSANOW, &quiet);
    }
    ~QuietInput() {
        if (ok_) tcsetattr(fd_, TCSANOW, &saved_);
    }
    QuietInput(const QuietInput&) = delete;
    QuietInput& operator=(const QuietInput&) = delete;

  private:
    int fd_;
    bool ok_ = false;
    termios saved_{};
};

enum class Event { Input, TimeOut, Stop, HangUp };

// Waits for input on `in` up to `timeoutMs` (forever when negative).
Event WaitForInput(int in, int timeoutMs) {
    pollfd fds[2] = {{in, POLLIN, 0}, {StopSignalNotes::WakeFd(), POLLIN, 0}};
    // Without a wake descriptor only the input is polled.
    const int count = fds[1].fd >= 0 ? 2 : 1;
    const int r = poll(fds, static_cast<nfds_t>(count), timeoutMs);
    if (count == 2 && (fds[1].revents & POLLIN)) StopSignalNotes::DrainWake();
    // A stop goes before input that arrived at the same moment.
    if (StopSignalNotes::PendingStop()) return Event::Stop;
    // An interrupted poll passes for a time-out, because both callers then go round again and the
    // probe checks its own deadline.
    if (r < 0) return errno == EINTR ? Event::TimeOut : Event::HangUp;
    // Tested before the hang-up, so bytes sent just before the terminal went are still read.
    if (fds[0].revents & POLLIN) return Event::Input;
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) return Event::HangUp;
    return Event::TimeOut;
}

}  // namespace

int ReportedColumn(std::string_view received) {
    // Searching from the end skips keys typed ahead of the report: "x", ESC, "[12;3R" gives row 12
    // and column 3, so 3 is returned.
    const std::size_t end = received.rfind('R');
    if (end == std::string_view::npos) return 0;
    const std::size_t start = received.rfind("\x1b[", end);
    if (start == std::string_view::npos) return 0;
    // -1 marks a field without digits, so a report that lacks its row or column is refused at the
    // end.
    int row = -1, column = -1, *field = &row;
    for (std::size_t i = start + 2; i < end; ++i) {
        const char c = received[i];
        if (c == ';' && field == &row) {
            field = &column;
        } else if (c >= '0' && c <= '9') {
            *field = (*field < 0 ? 0 : *field * 10) + (c - '0');
            // Stops long before the next multiplication by ten could overflow an int.
            if (*field > 100000) return 0;
        } else {
            return 0;
        }
    }
    return row > 0 && column > 0 ? column : 0;
}

Width ProbeAmbiguousWidth(int in, int out, int timeoutMs) {
    // Quiet before the request is written, or the answer could be echoed.
    QuietInput quiet(in);
    // A character of ambiguous width that the pictures use; U+2591 is neutral and stays narrow
    // where this one widens.
    WriteText(out, "\r\u2592\x1b[6n");
    std::string received;
    // One deadline for the whole answer, however many pieces it comes in.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int column = 0;
    while (column == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) break;
        const Event e = WaitForInput(in, static_cast<int>(left));
        if (e == Event::TimeOut) continue;
        if (e != Event::Input) break;
        char buffer[64];
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n <= 0) break;
        received.append(buffer, static_cast<std::size_t>(n));
        // A flood of input without a report ends the probe as Unknown.
        if (received.size() > 4096) break;
        // The report may be split between reads, so all the bytes so far are searched again.
        column = ReportedColumn(received);
    }
    // Reached however the loop ends, so the test character is wiped even without an answer.
    WriteText(out, "\r\x1b[K");
    // Columns count from 1 and the character was printed in column 1: one cell wide leaves the
    // cursor in column 2, two cells in column 3.
    if (column == 2) return Width::Narrow;
    if (column == 3) return Width::Wide;
    return Width::Unknown;
}

WideChoice AskAboutWideCharacters(int in, int out) {
    QuietInput quiet(in);
    WriteText(
        out,
        "This terminal draws box and shade characters such as \u2592 two cells wide, which\r\n"
        "breaks the game's pictures. To see them as meant, set the terminal's\r\n"
        "\"ambiguous-width characters\" to narrow (single width) and start again.\r\n"
        "Press Enter to play now with plain ASCII characters, any other key to quit.\r\n");
    for (;;) {
        const Event e = WaitForInput(in, -1);
        if (e == Event::Stop) return WideChoice::Stopped;
        if (e == Event::HangUp) return WideChoice::Quit;
        if (e == Event::TimeOut) continue;
        char c = 0;
        const ssize_t n = read(in, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        // End of input or a failed read counts as quitting, since no answer can come any more.
        if (n <= 0) return WideChoice::Quit;
        // The rest of a key that sends several bytes goes nowhere.
        tcflush(in, TCIFLUSH);
        // Enter may arrive as either character, depending on whether the terminal settings
        // translate CR to LF.
        return c == '\r' || c == '\n' ? WideChoice::Ascii : WideChoice::Quit;
    }
}

}  // namespace kh::terminal
