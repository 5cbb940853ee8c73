#include "frontends/terminal/CursesFrontend.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <span>
#include <string>
#include <vector>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "common/ProgramExit.h"
#include "frontends/terminal/ColorScheme.h"
#include "frontends/terminal/FinalScreen.h"
#include "frontends/terminal/KeyCodes.h"
#include "frontends/terminal/RowShift.h"
#include "frontends/terminal/Signals.h"

namespace kh::terminal {
namespace {

using Clock = std::chrono::steady_clock;

// The layout of ScreenView::cells.
constexpr int kScreenColumns = 80;
constexpr int kRowBytes = 2 * kScreenColumns;
constexpr int kMaxRows = 50;

constexpr int kEscapeDelayMs = 25;
constexpr auto kDrawingAllowance = std::chrono::milliseconds(5);
// A program that tests for a key over and over without pausing (the intro's last line once
// it runs at full speed) is held to about one frame a display refresh, so it neither floods
// the terminal nor burns a processor while the player is away.
constexpr long kSpinFrameUs = 16000;
// How long a terminal gets to carry out a size request before the game says what it needs.
constexpr int kResizeGraceMs = 300;
constexpr std::uint8_t kGreyOnBlack = 0x07;
constexpr std::uint8_t kWhiteOnBlack = 0x0F;

struct Size {
    int rows = 0;
    int columns = 0;
    bool operator==(const Size&) const = default;
};

Size TerminalSize() {
    winsize w{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) == 0 && w.ws_row > 0 && w.ws_col > 0)
        return {w.ws_row, w.ws_col};
    return {LINES, COLS};
}

void WriteRaw(const std::string& bytes) {
    std::fflush(stdout);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

std::string Capability(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return s;
}

std::string WithNumber(const std::string& capability, int n) {
    if (capability.empty()) return {};
    const char* s = tiparm(capability.c_str(), n);
    return s ? s : "";
}

std::string SizeRequest(Size s) {
    return "\x1b[8;" + std::to_string(s.rows) + ";" + std::to_string(s.columns) + "t";
}

}  // namespace

struct CursesFrontend::Impl {
    SCREEN* screen = nullptr;
    WINDOW* input = nullptr;  // a pad: reading from it never refreshes the screen
    ColorScheme scheme;
    std::array<wchar_t, 256> glyphs{};
    std::array<attr_t, 256> attrs{};
    std::array<short, 256> pairs{};
    std::string resetBytes;
    bool ended = false;
    bool canShift = false;  // the terminal can delete characters

    std::deque<std::uint8_t> keys;
    const std::uint8_t* cells = nullptr;
    int rows = 0;  // of the game's screen: 25 or 50
    int cursorColumn = 0, cursorRow = 0;
    bool cursorVisible = true;
    int cursorShown = -1;  // what curs_set was last given
    bool redrawAll = true;
    bool everTall = false;  // the 80 x 50 mode has been on: the score table is in memory

    Size original;        // the terminal's size at the start
    Size size;            // its size now
    Size asked;           // what the game asked the terminal for (0 x 0: nothing)
    bool mayAsk = false;  // the game has just changed to a mode the terminal may lack room for
    int emptyReads = 0;
    Clock::time_point lastPauseEnd;
    int idlePolls = 0;  // key tests in a row that found nothing, with no pause or read between

    bool Fits() const { return size.columns >= kScreenColumns && size.rows >= rows; }

    [[noreturn]] void Stop(int signal) const {
        // Before the 80 x 50 mode the score table has not been read, and saving it would
        // write an empty list over the file.
        throw ProgramExit{128 + signal, everTall};
    }

    void CheckStop() const {
        if (const int s = SignalWatch::PendingStop()) Stop(s);
    }

    // Rows as last drawn, to see a row that moved sideways as a whole.
    std::array<std::uint8_t, kMaxRows * kRowBytes> drawn{};

    void DrawCells(int row, int column, int length) {
        cchar_t line[kScreenColumns];
        const std::uint8_t* cell = cells + row * kRowBytes + column * 2;
        for (int i = 0; i < length; ++i, cell += 2) {
            const wchar_t text[2] = {glyphs[cell[0]], 0};
            setcchar(&line[i], text, attrs[cell[1]], pairs[cell[1]], nullptr);
        }
        mvwadd_wchnstr(stdscr, row, column, line, length);
    }

    void DrawChanges(std::span<const CellSpan> changed) {
        std::array<int, kMaxRows> shift{};
        std::array<bool, kMaxRows> examined{};
        bool moving = false;
        for (const CellSpan& span : changed) {
            const auto r = static_cast<std::size_t>(span.row);
            if (!canShift || examined[r] || span.length <= 8) continue;
            examined[r] = true;
            shift[r] = LeftShift(cells + span.row * kRowBytes, drawn.data() + span.row * kRowBytes);
            moving = moving || shift[r] > 0;
        }
        if (moving) {
            // First the rows as they were, moved: curses sends that as delete-characters.
            for (int r = 0; r < rows; ++r) {
                for (int k = 0; k < shift[static_cast<std::size_t>(r)]; ++k) {
                    wmove(stdscr, r, 0);
                    wdelch(stdscr);
                }
            }
            wnoutrefresh(stdscr);
            doupdate();
        }
        for (const CellSpan& span : changed)
            if (shift[static_cast<std::size_t>(span.row)] == 0)
                DrawCells(span.row, span.column, span.length);
        for (int r = 0; r < rows; ++r)
            if (shift[static_cast<std::size_t>(r)] > 0) DrawCells(r, 0, kScreenColumns);
        for (const CellSpan& span : changed) {
            const std::size_t at = static_cast<std::size_t>(span.row * kRowBytes + span.column * 2);
            std::copy(cells + at, cells + at + static_cast<std::size_t>(span.length) * 2,
                      drawn.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }

    void PlaceCursor() {
        const int want = cursorVisible ? 1 : 0;
        leaveok(stdscr, want ? FALSE : TRUE);
        if (want) wmove(stdscr, cursorRow, cursorColumn);
        wnoutrefresh(stdscr);
        doupdate();
        if (want != cursorShown) {
            curs_set(want);
            cursorShown = want;
        }
    }

    void RedrawAll() {
        werase(stdscr);
        if (cells) {
            for (int r = 0; r < rows; ++r) DrawCells(r, 0, kScreenColumns);
            std::copy(cells, cells + rows * kRowBytes, drawn.begin());
        }
        redrawAll = false;
        PlaceCursor();
    }

    void ShowTooSmall() {
        werase(stdscr);
        char line[160];
        std::snprintf(line, sizeof line,
                      "The game needs a terminal of %d x %d characters; this one is %d x %d.",
                      kScreenColumns, rows, size.columns, size.rows);
        if (static_cast<int>(std::string(line).size()) > size.columns)
            std::snprintf(line, sizeof line, "Needs %d x %d, has %d x %d", kScreenColumns, rows,
                          size.columns, size.rows);
        wattr_set(stdscr, attrs[kWhiteOnBlack], pairs[kWhiteOnBlack], nullptr);
        mvwaddnstr(stdscr, 0, 0, line, size.columns);
        wattr_set(stdscr, attrs[kGreyOnBlack], pairs[kGreyOnBlack], nullptr);
        leaveok(stdscr, TRUE);
        wnoutrefresh(stdscr);
        doupdate();
        if (cursorShown != 0) {
            curs_set(0);
            cursorShown = 0;
        }
        redrawAll = true;
    }

    // Takes note of a new window size. True when it changed.
    bool TakeResize() {
        if (!SignalWatch::TakeResize()) return false;
        const Size now = TerminalSize();
        if (now == size) return false;
        size = now;
        resize_term(size.rows, size.columns);
        // What the terminal shows after a resize is anybody's guess: paint it all again.
        clearok(curscr, TRUE);
        redrawAll = true;
        return true;
    }

    // A resize noticed while the game runs on: redraw at once, or say what is missing.
    void ResizeNow() {
        if (!TakeResize()) return;
        if (Fits()) {
            RedrawAll();
        } else {
            ShowTooSmall();
        }
    }

    void ReadKeys() {
        for (;;) {
            wint_t c = 0;
            const int r = wget_wch(input, &c);
            if (r == ERR) break;
            const KeyCodes k = r == KEY_CODE_YES ? CodesForKey(static_cast<int>(c))
                                                 : CodesForCharacter(static_cast<char32_t>(c));
            for (int i = 0; i < k.count; ++i) keys.push_back(k.code[i]);
            emptyReads = 0;
        }
    }

    // A terminal that has gone (its window closed, the connection dropped) ends the game
    // as SIGHUP does, also when the signal went elsewhere.
    void CheckHangUp(short revents) const {
        if (revents & (POLLHUP | POLLERR | POLLNVAL)) Stop(SIGHUP);
    }

    void CheckHangUp() const {
        pollfd terminal{STDIN_FILENO, 0, 0};
        if (poll(&terminal, 1, 0) > 0) CheckHangUp(terminal.revents);
    }

    // Sleeps until input, a signal or `timeoutUs` microseconds (forever when negative).
    void Sleep(long timeoutUs, bool watchInput) {
        // Input that curses could not turn into a key yet must not make this spin.
        if (watchInput && emptyReads > 2) {
            watchInput = false;
            if (timeoutUs < 0 || timeoutUs > 20000) timeoutUs = 20000;
        }
        pollfd fds[2] = {{SignalWatch::WakeFd(), POLLIN, 0},
                         {STDIN_FILENO, static_cast<short>(watchInput ? POLLIN : 0), 0}};
        timespec timeout{timeoutUs / 1000000, timeoutUs % 1000000 * 1000};
        const int r = ppoll(fds, 2, timeoutUs < 0 ? nullptr : &timeout, nullptr);
        if (fds[0].revents & POLLIN) SignalWatch::DrainWake();
        if (r <= 0) return;
        CheckHangUp(fds[1].revents);
        if (fds[1].revents & POLLIN) ++emptyReads;
    }

    // Only a mode change asks the terminal to grow, never a window the player made smaller.
    void AskForRoom() {
        if (!mayAsk) return;
        mayAsk = false;
        asked = {std::max(size.rows, rows), std::max(size.columns, kScreenColumns)};
        WriteRaw(SizeRequest(asked));
        const auto until = Clock::now() + std::chrono::milliseconds(kResizeGraceMs);
        while (!Fits()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::microseconds>(until - Clock::now()).count();
            if (left <= 0) break;
            Sleep(static_cast<long>(left), false);
            CheckStop();
            TakeResize();
        }
    }

    // Holds the game until the terminal is large enough; keys typed meanwhile are kept.
    void WaitForRoom() {
        if (Fits()) return;
        AskForRoom();
        while (!Fits()) {
            ShowTooSmall();
            Sleep(-1, true);
            CheckStop();
            ReadKeys();
            TakeResize();
        }
        RedrawAll();
    }
};

CursesFrontend::CursesFrontend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

CursesFrontend::~CursesFrontend() {
    End();
    if (impl_->screen) delscreen(impl_->screen);
}

std::unique_ptr<CursesFrontend> CursesFrontend::Start(GlyphSet glyphs, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->original = TerminalSize();
    impl->screen = newterm(nullptr, stdout, stdin);
    if (impl->screen == nullptr) {
        const char* term = std::getenv("TERM");
        error = std::string("cannot use the terminal type '") + (term ? term : "") + "'";
        return nullptr;
    }
    set_term(impl->screen);
    impl->size = TerminalSize();

    cbreak();  // Ctrl-C and Ctrl-Z keep their signals
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    idlok(stdscr, TRUE);
    typeahead(-1);  // a held key must not hold back the picture
    set_escdelay(kEscapeDelayMs);
    impl->input = newpad(1, 1);
    keypad(impl->input, TRUE);
    nodelay(impl->input, TRUE);
    meta(impl->input, TRUE);

    if (has_colors()) {
        start_color();
        impl->scheme = ColorScheme::For(COLORS, COLOR_PAIRS);
        if (impl->scheme.usesPairZero()) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
        for (const PairColors& p : impl->scheme.Pairs())
            init_pair(static_cast<short>(p.pair), static_cast<short>(p.foreground),
                      static_cast<short>(p.background));
    }
    for (int a = 0; a < 256; ++a) {
        const CellLook look = impl->scheme.Look(static_cast<std::uint8_t>(a));
        impl->attrs[static_cast<std::size_t>(a)] =
            (look.bold ? A_BOLD : A_NORMAL) | (look.reverse ? A_REVERSE : A_NORMAL);
        impl->pairs[static_cast<std::size_t>(a)] = static_cast<short>(look.pair);
    }
    impl->glyphs = GlyphTable(glyphs);
    impl->canShift = !Capability("dch").empty() || !Capability("dch1").empty();
    // Blank parts of the terminal are black too, whatever the user's theme.
    {
        cchar_t blank;
        const wchar_t space[2] = {L' ', 0};
        setcchar(&blank, space, impl->attrs[kGreyOnBlack], impl->pairs[kGreyOnBlack], nullptr);
        wbkgrndset(stdscr, &blank);
        wattr_set(stdscr, impl->attrs[kGreyOnBlack], impl->pairs[kGreyOnBlack], nullptr);
    }

    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"})
        impl->resetBytes += Capability(name);
    return std::unique_ptr<CursesFrontend>(new CursesFrontend(std::move(impl)));
}

const std::string& CursesFrontend::ResetBytes() const {
    return impl_->resetBytes;
}

void CursesFrontend::Show(const ScreenView& view) {
    Impl& s = *impl_;
    s.CheckStop();
    s.TakeResize();
    if (view.rows != s.rows) s.mayAsk = true;
    if (view.rows != s.rows || view.modeChanged) s.redrawAll = true;
    s.cells = view.cells;
    s.rows = view.rows;
    if (s.rows > 25) s.everTall = true;
    const bool cursorMoved = view.cursorVisible != s.cursorVisible ||
                             (view.cursorVisible && (view.cursorColumn != s.cursorColumn ||
                                                     view.cursorRow != s.cursorRow));
    s.cursorVisible = view.cursorVisible;
    s.cursorColumn = view.cursorColumn;
    s.cursorRow = view.cursorRow;

    if (!s.Fits()) {
        s.WaitForRoom();  // ends with everything drawn
        return;
    }
    s.mayAsk = false;
    if (s.redrawAll) {
        s.RedrawAll();
        return;
    }
    s.DrawChanges(view.changed);
    if (!view.changed.empty() || cursorMoved) s.PlaceCursor();
}

bool CursesFrontend::KeyWaiting() {
    Impl& s = *impl_;
    s.CheckStop();
    s.CheckHangUp();
    s.ResizeNow();
    if (!s.Fits()) return false;
    s.ReadKeys();
    // Two idle tests in a row happen in passing (a key flush, then a prompt); more are a spin.
    if (s.keys.empty() && s.idlePolls >= 2) {
        s.Sleep(kSpinFrameUs, true);
        s.CheckStop();
        s.ReadKeys();
    }
    s.idlePolls = s.keys.empty() ? s.idlePolls + 1 : 0;
    return !s.keys.empty();
}

std::uint8_t CursesFrontend::TakeKey() {
    Impl& s = *impl_;
    s.idlePolls = 0;
    for (;;) {
        s.CheckStop();
        s.ResizeNow();
        s.WaitForRoom();
        s.ReadKeys();
        if (!s.keys.empty()) {
            const std::uint8_t code = s.keys.front();
            s.keys.pop_front();
            return code;
        }
        s.Sleep(-1, true);
    }
}

void CursesFrontend::Wait(int ms) {
    Impl& s = *impl_;
    s.idlePolls = 0;
    // Pauses that follow each other with only a frame drawn between them keep their beat:
    // the drawing time comes out of the pause, as it took next to no time on the old screen.
    auto start = Clock::now();
    if (start - s.lastPauseEnd < kDrawingAllowance) start = s.lastPauseEnd;
    const auto until = start + std::chrono::milliseconds(ms > 0 ? ms : 0);
    s.lastPauseEnd = until;
    for (;;) {
        s.CheckStop();
        s.ResizeNow();
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(until - Clock::now()).count();
        if (left <= 0) return;
        s.Sleep(static_cast<long>(left), false);
    }
}

void CursesFrontend::End() {
    Impl& s = *impl_;
    if (s.ended || !s.screen) return;
    s.ended = true;
    endwin();
    // Give back the size the terminal had, unless the player has changed it since.
    if (s.asked.rows > 0 && TerminalSize() == s.asked && !(s.asked == s.original))
        WriteRaw(SizeRequest(s.original));
}

void CursesFrontend::PrintFinalScreen(const std::uint8_t* cells, int rows) {
    Impl& s = *impl_;
    StyleStrings style;
    style.reset = Capability("sgr0");
    style.bold = Capability("bold");
    style.reverse = Capability("rev");
    const std::string setaf = Capability("setaf");
    const std::string setab = Capability("setab");
    style.foreground = [setaf](int n) { return WithNumber(setaf, n); };
    style.background = [setab](int n) { return WithNumber(setab, n); };
    const Size now = TerminalSize();
    WriteRaw(FinalScreenText(cells, rows, now.columns, s.scheme, s.glyphs, style));
}

}  // namespace kh::terminal
