// The text console: the engine of ConsoleEngine.h and, over its one state, the old calls of
// OldConsole.h.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/ConsoleEngine.h"
#include "console/OldConsole.h"

namespace kh {
namespace {

std::array<std::uint8_t, kScreenBytes> memory{};

// A console with nothing attached: no keys ever, and time passes at once.
class NoFrontend final : public Frontend {
  public:
    void Show(const ScreenView&) override {}
    bool KeyWaiting() override { return false; }
    std::uint8_t TakeKey() override { return 13; }
    void Wait(int) override {}
};
NoFrontend noFrontend;

struct State {
    int mode = C80;
    int rows = kShortScreenRows;
    // Window and cursor in absolute 0-based cells.
    int left = 0, top = 0, right = kScreenColumns - 1, bottom = kShortScreenRows - 1;
    int column = 0, row = 0;
    std::uint8_t attribute = kStartupAttribute;
    bool cursorVisible = true;
    Frontend* frontend = &noFrontend;
    // What the front-end was last shown, for the diff.
    std::array<std::uint8_t, kScreenBytes> shown{};
    int shownRows = 0;
    // The front-end wanted no changes and kept none, and `shown` may not have kept them
    // either: the next show that wants them covers the whole screen.
    bool behind = false;
    std::vector<CellSpan> changed;
    // The columns [from, to) of each row written since the last show, and the rows
    // [firstWritten, endWritten) that have any: the diff looks only there.
    struct Written {
        int from = kScreenColumns, to = 0;
    };
    std::array<Written, kScreenRowsMax> written{};
    int firstWritten = kScreenRowsMax, endWritten = 0;
};
State console;

// Columns [from, to) of rows [top, end), all within the screen.
void MarkWritten(int top, int end, int from, int to) {
    for (int r = top; r < end; ++r) {
        State::Written& w = console.written[static_cast<std::size_t>(r)];
        w.from = std::min(w.from, from);
        w.to = std::max(w.to, to);
    }
    console.firstWritten = std::min(console.firstWritten, top);
    console.endWritten = std::max(console.endWritten, end);
}

// One blank row made once and copied: a mode change blanks 4,000 cells, a scroll a row.
void BlankRows(int fromRow, int toRow, int left, int right, std::uint8_t attribute) {
    std::array<std::uint8_t, kRowBytes> blank{};
    const int width = (right - left + 1) * 2;
    for (int c = 0; c < width; c += 2) {
        blank[c] = ' ';
        blank[c + 1] = attribute;
    }
    for (int r = fromRow; r <= toRow; ++r)
        std::memcpy(ruutu + r * kRowBytes + left * 2, blank.data(),
                    static_cast<std::size_t>(width));
    MarkWritten(fromRow, toRow + 1, left, right + 1);
}

void ScrollUp() {
    const auto width = static_cast<std::size_t>(console.right - console.left + 1) * 2;
    // Row by row, upwards: a row never overlaps the next one, so a plain copy does.
    for (int r = console.top; r < console.bottom; ++r) {
        std::memcpy(ruutu + r * kRowBytes + console.left * 2,
                    ruutu + (r + 1) * kRowBytes + console.left * 2, width);
    }
    MarkWritten(console.top, console.bottom, console.left, console.right + 1);
    BlankRows(console.bottom, console.bottom, console.left, console.right, console.attribute);
}

void NewLine() {
    if (++console.row > console.bottom) {
        ScrollUp();
        console.row = console.bottom;
    }
}

// The cursor leaves the last column at once, scrolling when that was the bottom row.
void Advance(int cells) {
    console.column += cells;
    if (console.column > console.right) {
        console.column = console.left;
        NewLine();
    }
}

void Put(std::uint8_t c) {
    switch (c) {
        case '\n':
            NewLine();
            return;
        case '\r':
            console.column = console.left;
            return;
        case 8:
            if (console.column > console.left) --console.column;
            return;
        default:
            break;
    }
    std::uint8_t* cell = ruutu + console.row * kRowBytes + console.column * 2;
    cell[0] = c;
    cell[1] = console.attribute;
    MarkWritten(console.row, console.row + 1, console.column, console.column + 1);
    Advance(1);
}

// Printable ASCII as Put writes it a character at a time, a row's stretch at once.
void PutPrintable(std::string_view run) {
    while (!run.empty()) {
        const auto n =
            std::min(run.size(), static_cast<std::size_t>(console.right - console.column + 1));
        std::uint8_t* cell = ruutu + console.row * kRowBytes + console.column * 2;
        for (std::size_t k = 0; k < n; ++k) {
            cell[2 * k] = static_cast<std::uint8_t>(run[k]);
            cell[2 * k + 1] = console.attribute;
        }
        MarkWritten(console.row, console.row + 1, console.column,
                    console.column + static_cast<int>(n));
        run.remove_prefix(n);
        Advance(static_cast<int>(n));
    }
}

// A converted value, padded with blanks to `width` on the left (or the right).
template <class Raw>
void PutField(std::string_view text, int width, bool leftAlign, Raw raw) {
    const int pad = width - static_cast<int>(text.size());
    if (!leftAlign)
        for (int k = 0; k < pad; ++k) raw(' ');
    for (char c : text) raw(static_cast<std::uint8_t>(c));
    if (leftAlign)
        for (int k = 0; k < pad; ++k) raw(' ');
}

bool IsPrintable(char c) {
    return c >= 0x20 && c < 0x7f && c != '%';
}

// Expands a checked format: `printable` gets the runs of printable ASCII of the format,
// `literal` each other character as its UTF-8 sequence, `raw` the bytes of the values.
template <class Printable, class Literal, class Raw>
void Expand(std::string_view f, std::span<const detail::Arg> args, Printable printable,
            Literal literal, Raw raw) {
    std::size_t arg = 0;
    for (std::size_t i = 0; i < f.size();) {
        if (IsPrintable(f[i])) {
            const std::size_t start = i;
            while (i < f.size() && IsPrintable(f[i])) ++i;
            printable(f.substr(start, i - start));
            continue;
        }
        if (f[i] != '%') {
            const std::size_t start = i;
            cp437::DecodeUtf8(f, i);
            literal(f.substr(start, i - start));
            continue;
        }
        ++i;
        if (f[i] == '%') {
            raw('%');
            ++i;
            continue;
        }
        bool plus = false, leftAlign = false;
        for (; f[i] == '+' || f[i] == '-'; ++i) (f[i] == '+' ? plus : leftAlign) = true;
        int width = 0;
        for (; f[i] >= '0' && f[i] <= '9'; ++i) width = width * 10 + (f[i] - '0');
        if (f[i] == 'l') ++i;
        const detail::Arg& a = args[arg++];
        switch (f[i++]) {
            case 'c':
                raw(static_cast<std::uint8_t>(a.number));
                break;
            case 's':
                PutField(a.text ? a.text : "", width, leftAlign, raw);
                break;
            default: {
                const auto value = static_cast<std::int32_t>(a.number);
                PutField((plus && value >= 0 ? "+" : "") + std::to_string(value), width, leftAlign,
                         raw);
                break;
            }
        }
    }
}

}  // namespace

std::uint8_t* const ruutu = memory.data();

int ScreenRows() {
    return console.rows;
}

void AttachFrontend(Frontend* frontend) {
    console.frontend = frontend ? frontend : &noFrontend;
    console.shownRows = 0;
}

void ResetConsole() {
    Frontend* frontend = console.frontend;
    console = State{};
    console.frontend = frontend;
    memory.fill(0);
    MarkWritten(0, kScreenRowsMax, 0, kScreenColumns);
}

void ScreenWritten(int offset, int bytes) {
    const int from = std::max(offset, 0) / kCellBytes;
    const int last = (std::min(offset + bytes, kScreenBytes) - 1) / kCellBytes;
    if (bytes <= 0 || last < from) return;
    const int firstRow = from / kScreenColumns, lastRow = last / kScreenColumns;
    for (int r = firstRow; r <= lastRow; ++r)
        MarkWritten(r, r + 1, r == firstRow ? from % kScreenColumns : 0,
                    r == lastRow ? last % kScreenColumns + 1 : kScreenColumns);
}

void CellsWritten(int column, int row, int width, int height) {
    const int from = std::max(column, 0), to = std::min(column + width, kScreenColumns);
    const int top = std::max(row, 0), end = std::min(row + height, kScreenRowsMax);
    if (from < to && top < end) MarkWritten(top, end, from, to);
}

namespace {

std::uint16_t CellAt(const std::uint8_t* row, int column) {
    std::uint16_t cell = 0;
    std::memcpy(&cell, row + column * kCellBytes, sizeof cell);
    return cell;
}

// Four cells at a time, as one word, where the byte order lets a word's low bits be its
// first cell.
constexpr bool kWordCells = std::endian::native == std::endian::little;
constexpr int kWordColumns = sizeof(std::uint64_t) / kCellBytes;
constexpr std::uint64_t kLaneLow = 0x0001000100010001;
constexpr std::uint64_t kLaneHigh = 0x8000800080008000;

std::uint64_t Difference(const std::uint8_t* now, const std::uint8_t* was, int column) {
    std::uint64_t a = 0, b = 0;
    std::memcpy(&a, now + column * kCellBytes, sizeof a);
    std::memcpy(&b, was + column * kCellBytes, sizeof b);
    return a ^ b;
}

// The first column in [c, end) whose cell differs (`differs`) or is the same, or `end`.
int NextColumn(const std::uint8_t* now, const std::uint8_t* was, int c, int end, bool differs) {
    if constexpr (kWordCells) {
        for (; c + kWordColumns <= end; c += kWordColumns) {
            const std::uint64_t d = Difference(now, was, c);
            // The lanes that are zero: the lowest mark found this way is always a true one.
            const std::uint64_t lanes = differs ? d : (d - kLaneLow) & ~d & kLaneHigh;
            if (lanes != 0) return c + std::countr_zero(lanes) / 16;
        }
    }
    for (; c < end; ++c)
        if ((CellAt(now, c) != CellAt(was, c)) == differs) return c;
    return c;
}

#ifdef NDEBUG
constexpr bool kCheckedBuild = false;
#else
constexpr bool kCheckedBuild = true;
#endif

void ForgetWritten() {
    if (console.firstWritten < console.endWritten)
        std::fill(console.written.begin() + console.firstWritten,
                  console.written.begin() + console.endWritten, State::Written{});
    console.firstWritten = kScreenRowsMax;
    console.endWritten = 0;
}

// The runs of cells written since the last show that differ from it, into `changed`; `shown`
// brought up to date. Most shows follow a pause or a key test with nothing written since the
// last, and most writes touch a few columns of a few rows: only those are compared.
void DiffWritten() {
    const int endRow = std::min(console.endWritten, console.rows);
    for (int r = console.firstWritten; r < endRow; ++r) {
        const State::Written w = console.written[static_cast<std::size_t>(r)];
        if (w.from >= w.to) continue;
        const std::uint8_t* now = ruutu + r * kRowBytes;
        std::uint8_t* was = console.shown.data() + r * kRowBytes;
        for (int c = NextColumn(now, was, w.from, w.to, true); c < w.to;) {
            const int end = NextColumn(now, was, c, w.to, false);
            console.changed.push_back({r, c, end - c});
            c = NextColumn(now, was, end, w.to, true);
        }
        const std::size_t at = static_cast<std::size_t>(w.from) * kCellBytes;
        std::memcpy(was + at, now + at, static_cast<std::size_t>(w.to - w.from) * kCellBytes);
    }
}

}  // namespace

void ShowScreen() {
    const bool modeChanged = console.shownRows != console.rows;
    const std::size_t bytes = static_cast<std::size_t>(console.rows) * kRowBytes;
    const bool wanted = console.frontend->WantsChanges();
    console.changed.clear();
    // Otherwise `shown` falls behind with the front-end; checked builds diff every show, to
    // catch a write that was not told.
    if (wanted || kCheckedBuild) {
        if (modeChanged || (wanted && console.behind)) {
            for (int r = 0; r < console.rows; ++r)
                console.changed.push_back({r, 0, kScreenColumns});
            std::memcpy(console.shown.data(), ruutu, bytes);
        } else {
            DiffWritten();
        }
    }
    ForgetWritten();
    console.behind = !wanted;
    if (!wanted) console.changed.clear();
    if (kCheckedBuild && std::memcmp(ruutu, console.shown.data(), bytes) != 0) {
        std::fputs("the screen memory was written without ScreenWritten\n", stderr);
        std::abort();
    }
    console.shownRows = console.rows;
    console.frontend->Show({ruutu, console.rows, console.column, console.row, console.cursorVisible,
                            modeChanged, console.changed});
}

void textmode(int mode) {
    console.mode = mode;
    console.rows = mode == C4350 ? kTallScreenRows : kShortScreenRows;
    console.left = 0;
    console.top = 0;
    console.right = kScreenColumns - 1;
    console.bottom = console.rows - 1;
    console.column = 0;
    console.row = 0;
    console.attribute = kStartupAttribute;
    // Setting a mode blanks the screen and brings back the normal cursor.
    console.cursorVisible = true;
    BlankRows(0, kScreenRowsMax - 1, 0, kScreenColumns - 1, kStartupAttribute);
}

void window(int left, int top, int right, int bottom) {
    --left, --top, --right, --bottom;
    if (left < 0 || top < 0 || right >= kScreenColumns || bottom >= console.rows || left > right ||
        top > bottom)
        return;
    console.left = left;
    console.top = top;
    console.right = right;
    console.bottom = bottom;
    console.column = left;
    console.row = top;
}

void clrscr() {
    BlankRows(console.top, console.bottom, console.left, console.right, console.attribute);
    console.column = console.left;
    console.row = console.top;
}

void gotoxy(int x, int y) {
    const int column = console.left + x - 1;
    const int row = console.top + y - 1;
    if (x < 1 || y < 1 || column > console.right || row > console.bottom) return;
    console.column = column;
    console.row = row;
}

void textcolor(int color) {
    console.attribute = static_cast<std::uint8_t>((console.attribute & 0xF0) | (color & 0x0F));
}

void textattr(int attribute) {
    console.attribute = static_cast<std::uint8_t>(attribute);
}

int putch(int ch) {
    Put(static_cast<std::uint8_t>(ch));
    return ch;
}

int getch() {
    ShowScreen();
    return console.frontend->TakeKey();
}

std::uint32_t KeyTestsMissing() {
    return console.frontend->KeyTestsMissing();
}

void MissKeyTests(std::uint32_t tests) {
    console.frontend->MissKeyTests(tests);
}

int kbhit() {
    ShowScreen();
    return console.frontend->KeyWaiting() ? 1 : 0;
}

void delay(int ms) {
    ShowScreen();
    console.frontend->Wait(ms);
}

void _setcursortype(int type) {
    console.cursorVisible = type != _NOCURSOR;
}

void gettextinfo(text_info* info) {
    info->winleft = static_cast<std::uint8_t>(console.left + 1);
    info->wintop = static_cast<std::uint8_t>(console.top + 1);
    info->winright = static_cast<std::uint8_t>(console.right + 1);
    info->winbottom = static_cast<std::uint8_t>(console.bottom + 1);
    info->attribute = console.attribute;
    info->normattr = kStartupAttribute;
    info->currmode = static_cast<std::uint8_t>(console.mode);
    info->screenheight = static_cast<std::uint8_t>(console.rows);
    info->screenwidth = kScreenColumns;
    info->curx = static_cast<std::uint8_t>(console.column - console.left + 1);
    info->cury = static_cast<std::uint8_t>(console.row - console.top + 1);
}

namespace detail {

void FormatOut(std::string_view f, std::span<const Arg> args) {
    Expand(
        f, args, PutPrintable,
        [](std::string_view utf8) {
            std::size_t i = 0;
            Put(static_cast<std::uint8_t>(cp437::FromUnicode(cp437::DecodeUtf8(utf8, i))));
        },
        [](std::uint8_t c) { Put(c); });
}

void FormatToStderr(std::string_view f, std::span<const Arg> args) {
    std::string out;
    Expand(
        f, args, [&](std::string_view run) { out += run; },
        [&](std::string_view utf8) { out += utf8; },
        [&](std::uint8_t c) { out += static_cast<char>(c); });
    std::fputs(out.c_str(), stderr);
}

}  // namespace detail
}  // namespace kh
