/*
 * Compares the wanted cells with a record of what the terminal shows and appends only the bytes
 * that close the gap. Paint lays out and blacks the terminal when whole_ is set, then goes row by
 * row, through PaintShifted where a sideways move may pay and PaintRow otherwise. shown_, at_ and
 * look_ must match what the bytes produced so far will have done, since every later saving rests
 * on them. The caller has to send all the output, in order.
 */
#include "frontends/terminal/Painter.h"

#include <algorithm>
#include <cstring>

#include "frontends/terminal/CursorMoves.h"

namespace kh::terminal {
namespace {

constexpr CellKey kUnshown = 0xFFFF;  // no cell has this key
// Rows with fewer changed cells are never cheaper moved.
constexpr int kShiftWorthTrying = 4;
constexpr int kMaxRowShift = 2;

// Compares the cells in place, with no shift: a row that slid by one column can differ nearly
// everywhere.
int Differing(const CellKey* a, const CellKey* b) {
    int n = 0;
    for (int c = 0; c < kScreenColumns; ++c) n += a[c] != b[c];
    return n;
}

// Beyond this many cells a move is always cheaper than writing them again.
constexpr int kLongestRewrite = 12;

}  // namespace

// Both buffers are sized for the tallest screen at once, so a change of rows never moves them.
// want_ takes its size from shown_, which works because shown_ is declared first.
Painter::Painter(const TerminalCodes& codes, const CellLooks& looks)
    : codes_(codes),
      looks_(looks),
      shown_(static_cast<std::size_t>(kScreenRowsMax * kScreenColumns), kUnshown),
      want_(shown_.size(), kUnshown) {}

// Only notes the size; the game's place on the terminal is worked out in PaintWhole, at the next
// Paint.
void Painter::Resize(int lines, int columns) {
    lines_ = lines;
    columns_ = columns;
    whole_ = true;
}

// shown_ is left as it is, because whole_ makes PaintWhole reset it before it is read again.
void Painter::Forget() {
    whole_ = true;
    at_ = {};
    look_ = {};
    cursorShown_ = kUnknown;
}

void Painter::Advance() {
    if (at_.column < 0) return;
    // At the last column the terminal waits to see whether a wrap comes.
    if (++at_.column >= columns_) at_ = {};
}

// Takes a place on the game's screen and leaves at_ there. Passing null for `want` rules out
// writing cells again.
void Painter::MoveTo(int row, int column, const CellKey* want, std::string& out) {
    const int r = top_ + row, c = left_ + column;
    if (at_.row == r && at_.column == c) return;
    const std::string move = CheapestMove(codes_, at_.row, at_.column, r, c);
    // The cells in between again, when they are right and in the current look.
    const int from = at_.column - left_;
    // Only forward along the same row, starting inside the game's screen: writing a cell again
    // moves the cursor right.
    if (want != nullptr && at_.row == r && from >= 0 && column > from &&
        column - from <= kLongestRewrite) {
        std::size_t bytes = 0;
        bool possible = true;
        for (int k = from; k < column && possible; ++k) {
            possible = shown_[static_cast<std::size_t>(row) * kScreenColumns +
                              static_cast<std::size_t>(k)] == want[k] &&
                       CellLooks::Met(look_, looks_.Needs(want[k]));
            bytes += looks_.Glyph(want[k]).size();
        }
        // Counted in bytes, not cells: three one-byte glyphs beat a 4-byte move, three 3-byte
        // glyphs do not. A tie goes to the move.
        if (possible && bytes < move.size()) {
            for (int k = from; k < column; ++k) out += looks_.Glyph(want[k]);
            at_ = {r, c};
            return;
        }
    }
    out += move;
    at_ = {r, c};
}

// cursorShown_ has a third state, unknown, which equals neither wish, so the first call after
// Forget sends its sequence.
void Painter::ShowCursor(bool visible, std::string& out) {
    const int want = visible ? 1 : 0;
    if (cursorShown_ == want) return;
    out += visible ? codes_.showCursor : codes_.hideCursor;
    cursorShown_ = want;
}

void Painter::PaintWhole(int rows, std::string& out) {
    rows_ = rows;
    top_ = std::max(0, (lines_ - rows) / 2);
    left_ = std::max(0, (columns_ - kScreenColumns) / 2);
    const CellKey black = looks_.Key(' ', 0x00);
    // Black has to be set before clearing, since a terminal with background erase fills with the
    // current background.
    CellLooks::Change(codes_, look_, looks_.Needs(black), out);
    std::fill(shown_.begin(), shown_.end(), kUnshown);
    const bool cleared = !codes_.clear.empty();
    if (cleared) {
        out += codes_.clear;
        at_ = {0, 0};
        if (codes_.clearSetsColours) {
            // Clearing has changed the colours behind look_, so it is forgotten and black is set
            // afresh.
            look_ = Look{};
            CellLooks::Change(codes_, look_, looks_.Needs(black), out);
        }
        if (codes_.backgroundErase && !codes_.clearSetsColours) {
            // Every cell is now known to be a black blank, so the rows that follow send only what
            // differs from that.
            std::fill(shown_.begin(), shown_.end(), black);
            whole_ = false;
            return;
        }
    }
    // Without background erase a cleared terminal has the user's colours (or the ones clearing
    // chose): black them by hand.
    const std::string& space = looks_.Glyph(black);
    for (int line = 0; line < lines_; ++line) {
        const bool inside = line >= top_ && line < top_ + rows;
        const auto blank = [&](int from, int to) {
            if (from >= to) return;
            out += codes_.Move(line, from);
            for (int c = from; c < to; ++c) out += space;
            at_ = {};
        };
        // After a clear only the margins are filled here; the game's own cells are still marked
        // unshown, and Paint writes them all.
        if (!inside || !cleared) {
            blank(0, columns_);
        } else {
            blank(0, left_);
            blank(left_ + kScreenColumns, columns_);
        }
    }
    whole_ = false;
}

void Painter::ShiftRow(int row, int shift, std::string& out) {
    // The cells that come in at the terminal's right edge take the current background.
    if (left_ + kScreenColumns < columns_)
        CellLooks::Change(codes_, look_, looks_.Needs(looks_.Key(' ', 0x00)), out);
    MoveTo(row, 0, nullptr, out);
    out += codes_.DeleteChars(shift);
    CellKey* cells = shown_.data() + row * kScreenColumns;
    // The record slides along with the terminal: for a shift of 1, cell 5 now holds what cell 6
    // held. The cells at the end are marked unshown, so PaintRow sends them.
    std::copy(cells + shift, cells + kScreenColumns, cells);
    std::fill(cells + kScreenColumns - shift, cells + kScreenColumns, kUnshown);
}

void Painter::PaintRow(int row, const CellKey* want, std::string& out) {
    CellKey* shown = shown_.data() + row * kScreenColumns;
    const bool lastLine = top_ + row == lines_ - 1;
    for (int c = 0; c < kScreenColumns; ++c) {
        const CellKey key = want[c];
        if (shown[c] == key) continue;
        // Recorded before the skip below, so a corner cell that cannot be written does not make
        // the row look changed in every frame.
        shown[c] = key;
        // A terminal that wraps at once would scroll from its last cell.
        if (lastLine && left_ + c == columns_ - 1 && codes_.autoMargin && !codes_.lateWrap)
            continue;
        MoveTo(row, c, want, out);
        CellLooks::Change(codes_, look_, looks_.Needs(key), out);
        out += looks_.Glyph(key);
        Advance();
    }
}

// Each trial really runs ShiftRow and PaintRow, which change shown_, at_ and look_, so these are
// put back before each trial and set to the winner's at the end.
void Painter::PaintShifted(int row, const CellKey* want, std::string& out) {
    // A row that slid is sent every way it could be, and the shortest goes out.
    const auto begin = shown_.begin() + row * kScreenColumns;
    const std::vector<CellKey> before(begin, begin + kScreenColumns);
    const Place place = at_;
    const Look look = look_;
    std::vector<CellKey> bestRow;
    Place bestPlace;
    Look bestLook;
    for (int shift = 0; shift <= kMaxRowShift; ++shift) {
        trial_.clear();
        std::copy(before.begin(), before.end(), begin);
        at_ = place;
        look_ = look;
        if (shift > 0) ShiftRow(row, shift, trial_);
        PaintRow(row, want, trial_);
        // best_ still holds an earlier row's bytes, so shift 0 is taken unconditionally. Trials of
        // 60, 22 and 45 bytes keep the 22; on a tie the smaller shift stays.
        if (shift == 0 || trial_.size() < best_.size()) {
            best_.swap(trial_);
            bestRow.assign(begin, begin + kScreenColumns);
            bestPlace = at_;
            bestLook = look_;
        }
    }
    std::copy(bestRow.begin(), bestRow.end(), begin);
    at_ = bestPlace;
    look_ = bestLook;
    out += best_;
}

void Painter::Paint(const ScreenView& view, std::string& out) {
    if (view.rows != rows_) whole_ = true;
    // Hidden before any cell is sent, while showing waits until the cursor is in its place.
    if (!view.cursorVisible) ShowCursor(false, out);
    if (whole_) PaintWhole(view.rows, out);
    // Comes after PaintWhole, which sets left_. Deleting pulls the right margin along, so the
    // blanks that enter there must come in black, or there must be no margin.
    const bool canShift = !codes_.DeleteChars(1).empty() &&
                          (codes_.backgroundErase || left_ + kScreenColumns >= columns_);
    for (int row = 0; row < rows_; ++row) {
        CellKey* want = want_.data() + row * kScreenColumns;
        const std::uint8_t* cell = view.cells + CellOffset(row, 0);
        for (int c = 0; c < kScreenColumns; ++c, cell += kCellBytes)
            want[c] = looks_.Key(cell[0], cell[1]);
        const CellKey* shown = shown_.data() + row * kScreenColumns;
        if (std::memcmp(want, shown, kScreenColumns * sizeof(CellKey)) == 0) continue;
        if (canShift && Differing(want, shown) >= kShiftWorthTrying) {
            PaintShifted(row, want, out);
        } else {
            PaintRow(row, want, out);
        }
    }
    if (view.cursorVisible) {
        // A cursor outside the screen is drawn at the nearest edge. The clamp needs at least one
        // row.
        const int row = std::clamp(view.cursorRow, 0, rows_ - 1);
        const int column = std::clamp(view.cursorColumn, 0, kScreenColumns - 1);
        MoveTo(row, column, want_.data() + row * kScreenColumns, out);
        ShowCursor(true, out);
    }
}

// Overwrites the game's screen, so whole_ is set and the next Paint starts afresh. The text is cut
// to leave the last column free, which keeps it from wrapping.
void Painter::Message(const std::string& text, std::string& out) {
    ShowCursor(false, out);
    CellLooks::Change(codes_, look_, looks_.Needs(looks_.Key('A', 0x0F)), out);
    out += codes_.clear;
    out += codes_.Move(0, 0);
    out += text.substr(0, static_cast<std::size_t>(std::max(0, columns_ - 1)));
    at_ = {};
    whole_ = true;
}

}  // namespace kh::terminal
