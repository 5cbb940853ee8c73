#include "frontends/terminal/CursesScreen.h"

#include <algorithm>
#include <cstdio>

#include "frontends/terminal/FinalScreen.h"
#include "frontends/terminal/RowShift.h"

namespace kh::terminal {
namespace {

constexpr std::uint8_t kGreyOnBlack = 0x07;
constexpr std::uint8_t kWhiteOnBlack = 0x0F;

std::string WithNumber(const std::string& capability, int n) {
    if (capability.empty()) return {};
    const char* s = tiparm(capability.c_str(), n);
    return s ? s : "";
}

}  // namespace

std::string Capability(const char* name) {
    const char* s = tigetstr(name);
    // -1 is curses' answer for a name that is no string capability.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return s;
}

void CursesScreen::Start(GlyphSet glyphs) {
    if (has_colors()) {
        start_color();
        scheme_ = ColorScheme::For(COLORS, COLOR_PAIRS);
        if (scheme_.usesPairZero()) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
        for (const PairColors& p : scheme_.Pairs())
            init_pair(static_cast<short>(p.pair), static_cast<short>(p.foreground),
                      static_cast<short>(p.background));
    }
    for (int a = 0; a < 256; ++a) {
        const CellLook look = scheme_.Look(static_cast<std::uint8_t>(a));
        attrs_[static_cast<std::size_t>(a)] =
            (look.bold ? A_BOLD : A_NORMAL) | (look.reverse ? A_REVERSE : A_NORMAL);
        pairs_[static_cast<std::size_t>(a)] = static_cast<short>(look.pair);
    }
    glyphs_ = GlyphTable(glyphs);
    canShift_ = !Capability("dch").empty() || !Capability("dch1").empty();
    // Blank parts of the terminal are black too, whatever the user's theme.
    cchar_t blank;
    const wchar_t space[2] = {L' ', 0};
    setcchar(&blank, space, attrs_[kGreyOnBlack], pairs_[kGreyOnBlack], nullptr);
    wbkgrndset(stdscr, &blank);
    wattr_set(stdscr, attrs_[kGreyOnBlack], pairs_[kGreyOnBlack], nullptr);
}

bool CursesScreen::Take(const ScreenView& view) {
    const bool cursorMoved = view.cursorVisible != shown_.CursorVisible() ||
                             (view.cursorVisible && (view.cursorColumn != shown_.CursorColumn() ||
                                                     view.cursorRow != shown_.CursorRow()));
    shown_.Take(view);
    return cursorMoved;
}

void CursesScreen::DrawCells(int row, int column, int length) {
    cchar_t line[kScreenColumns];
    const std::uint8_t* cell = shown_.Cells() + CellOffset(row, column);
    for (int i = 0; i < length; ++i, cell += kCellBytes) {
        const wchar_t text[2] = {glyphs_[cell[0]], 0};
        setcchar(&line[i], text, attrs_[cell[1]], pairs_[cell[1]], nullptr);
    }
    mvwadd_wchnstr(stdscr, row, column, line, length);
}

void CursesScreen::DrawChanges(std::span<const CellSpan> changed) {
    const std::uint8_t* cells = shown_.Cells();
    const int rows = shown_.Rows();
    std::array<int, kScreenRowsMax> shift{};
    std::array<bool, kScreenRowsMax> examined{};
    bool moving = false;
    for (const CellSpan& span : changed) {
        const auto r = static_cast<std::size_t>(span.row);
        if (!canShift_ || examined[r] || span.length <= 8) continue;
        examined[r] = true;
        shift[r] =
            LeftShift(cells + CellOffset(span.row, 0), drawn_.data() + CellOffset(span.row, 0));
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
        const std::size_t at = CellOffset(span.row, span.column);
        std::copy(cells + at, cells + at + static_cast<std::size_t>(span.length) * kCellBytes,
                  drawn_.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

void CursesScreen::PlaceCursor() {
    const int want = shown_.CursorVisible() ? 1 : 0;
    leaveok(stdscr, want ? FALSE : TRUE);
    if (want) wmove(stdscr, shown_.CursorRow(), shown_.CursorColumn());
    wnoutrefresh(stdscr);
    doupdate();
    if (want != cursorShown_) {
        curs_set(want);
        cursorShown_ = want;
    }
}

void CursesScreen::RedrawAll() {
    werase(stdscr);
    for (int r = 0; r < shown_.Rows(); ++r) DrawCells(r, 0, kScreenColumns);
    std::copy(shown_.Cells(), shown_.Cells() + shown_.Rows() * kRowBytes, drawn_.begin());
    redrawAll_ = false;
    PlaceCursor();
}

void CursesScreen::ShowTooSmall(Size size) {
    const int rows = shown_.Rows();
    werase(stdscr);
    char line[2 * kScreenColumns];
    std::snprintf(line, sizeof line,
                  "The game needs a terminal of %d x %d characters; this one is %d x %d.",
                  kScreenColumns, rows, size.columns, size.rows);
    if (static_cast<int>(std::string(line).size()) > size.columns)
        std::snprintf(line, sizeof line, "Needs %d x %d, has %d x %d", kScreenColumns, rows,
                      size.columns, size.rows);
    wattr_set(stdscr, attrs_[kWhiteOnBlack], pairs_[kWhiteOnBlack], nullptr);
    mvwaddnstr(stdscr, 0, 0, line, size.columns);
    wattr_set(stdscr, attrs_[kGreyOnBlack], pairs_[kGreyOnBlack], nullptr);
    leaveok(stdscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
    if (cursorShown_ != 0) {
        curs_set(0);
        cursorShown_ = 0;
    }
    redrawAll_ = true;
}

std::string CursesScreen::FinalText(const ScreenView& view, int columns) const {
    StyleStrings style;
    style.reset = Capability("sgr0");
    style.bold = Capability("bold");
    style.reverse = Capability("rev");
    const std::string setaf = Capability("setaf");
    const std::string setab = Capability("setab");
    style.foreground = [setaf](int n) { return WithNumber(setaf, n); };
    style.background = [setab](int n) { return WithNumber(setab, n); };
    return FinalScreenText(view.cells, view.rows, columns, scheme_, glyphs_, style);
}

}  // namespace kh::terminal
