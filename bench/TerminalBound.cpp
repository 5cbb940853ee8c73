/*
 * Builds, frame by frame, the shortest byte string it finds for turning the terminal's present
 * picture into the wanted one. Want reduces a cell to what can be seen of it, Change and Move find
 * short colour and cursor sequences, Row chooses among ways to write one line, and Frame joins the
 * rows from top to bottom. Cursor, look and shown cells carry over, so the frames of a run go to
 * one object in order. Each row is settled by itself, without weighing what its final cursor and
 * look cost the next.
 */
#include "bench/TerminalBound.h"

#include <algorithm>

namespace kh::bench {
namespace {

// As a glyph it matches no wanted cell, so a cell marked with it counts as changed.
constexpr int kUnknown = -2;
constexpr int kDefault = -3;  // the terminal's own colour, after a reset
constexpr int kShifts = 2;
const char* const kBlock = "\xe2\x96\x88";

// An empty string stands for a sequence the terminal lacks, so it loses to the other one instead
// of winning as the shortest. A tie keeps the first.
const std::string& Shorter(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return b.size() < a.size() ? b : a;
}

}  // namespace

TerminalBound::TerminalBound(const terminal::TerminalCodes& codes,
                             const terminal::ColorScheme& scheme,
                             const std::vector<std::string>& glyphs)
    : codes_(codes), scheme_(scheme), glyphs_(glyphs) {
    // Codes that look blank are all mapped to the first code with a space glyph, so that they
    // compare equal.
    for (std::size_t c = 0; c < glyphs_.size(); ++c)
        if (glyphs_[c] == " ") {
            space_ = static_cast<int>(c);
            break;
        }
}

// A field of -1 means that it makes no visible difference here, so Change leaves it as it is.
TerminalBound::Cell TerminalBound::Want(std::uint8_t code, std::uint8_t attribute) const {
    const std::string& glyph = glyphs_[code];
    const bool space = glyph == " ";
    // The low four bits are the foreground and the next three the background: 0x1E gives 14 on 1,
    // and 0x9E the same, since the top bit is dropped.
    const int f = attribute & 15, b = (attribute >> 4) & 7;
    if (scheme_.depth() == terminal::ColorDepth::None)
        return {space ? space_ : code, -1, -1, space ? -1 : (f >= 8 ? 1 : 0), b != 0 ? 1 : 0};
    // Only the background of a space shows, so a new foreground alone does not make the cell
    // differ.
    if (space) return {space_, -1, scheme_.Background(b), -1, 0};
    if (glyph == kBlock) {
        const bool brightBackgrounds = scheme_.depth() >= terminal::ColorDepth::Sixteen;
        // A solid block looks like a space on a background of its colour, and as a space it can
        // match blank cells. Colours 8 to 15 need a terminal with bright backgrounds for this.
        if (f < 8 || brightBackgrounds) return {space_, -1, scheme_.Foreground(f), -1, 0};
        return {code, scheme_.Foreground(f), scheme_.Foreground(f), scheme_.BoldFor(f) ? 1 : 0, 0};
    }
    return {code, scheme_.Foreground(f), scheme_.Background(b), scheme_.BoldFor(f) ? 1 : 0, 0};
}

// Returns the bytes that take the look in `now` to one that satisfies `need`, and updates `now` to
// match.
std::string TerminalBound::Change(Attributes& now, const Cell& need) const {
    const auto colours = [&](bool fg, bool bg) -> std::string {
        if (fg && bg)
            return Shorter(codes_.Colours(need.foreground, need.background),
                           codes_.Foreground(need.foreground) + codes_.Background(need.background));
        if (fg) return codes_.Foreground(need.foreground);
        if (bg) return codes_.Background(need.background);
        return {};
    };
    const auto turnOn = [&](const Attributes& from) {
        std::string s;
        if (need.bold == 1 && from.bold != 1) s += codes_.bold;
        if (need.reverse == 1 && from.reverse != 1) s += codes_.reverse;
        return s;
    };
    // Bold and reverse have no sequence of their own for turning off here; only a reset ends them.
    const bool mustReset =
        (need.bold == 0 && now.bold != 0) || (need.reverse == 0 && now.reverse != 0);
    std::string kept;
    if (!mustReset) {
        kept = turnOn(now) + colours(need.foreground >= 0 && now.foreground != need.foreground,
                                     need.background >= 0 && now.background != need.background);
    }
    std::string reset;
    if (!codes_.reset.empty()) {
        const Attributes plain{kDefault, kDefault, 0, 0};
        // A reset also drops the colours, so each one needed is sent again, even if it was already
        // set.
        reset = codes_.reset + turnOn(plain) + colours(need.foreground >= 0, need.background >= 0);
    }
    const bool useReset = mustReset || (!reset.empty() && reset.size() < kept.size());
    if (useReset) now = {kDefault, kDefault, 0, 0};
    const auto take = [](int& have, int want) {
        if (want >= 0) have = want;
    };
    take(now.foreground, need.foreground);
    take(now.background, need.background);
    take(now.bold, need.bold);
    take(now.reverse, need.reverse);
    return useReset ? reset : kept;
}

std::string TerminalBound::Move(int fromRow, int fromColumn, int toRow, int toColumn) const {
    // The absolute move is the one to beat, and the only choice when the starting place is
    // unknown, given as -1.
    std::string best = codes_.Move(toRow, toColumn);
    const auto consider = [&](const std::string& s, bool possible = true) {
        if (possible && !s.empty() && s.size() < best.size()) best = s;
    };
    if (fromRow < 0 || fromColumn < 0) return best;
    // Within the row, from `column` to the target column.
    const auto across = [&](int column) -> std::string {
        if (column == toColumn) return "";
        std::string b = codes_.Column(toColumn);
        if (toColumn > column) b = Shorter(b, codes_.Right(toColumn - column));
        if (toColumn < column) b = Shorter(b, codes_.Left(column - toColumn));
        // Going back to the line's start and then right can be shorter than a direct step.
        if (!codes_.carriageReturn.empty()) {
            if (toColumn == 0)
                b = Shorter(b, codes_.carriageReturn);
            else if (!codes_.Right(toColumn).empty())
                b = Shorter(b, codes_.carriageReturn + codes_.Right(toColumn));
        }
        return b;
    };
    std::string down;
    if (toRow != fromRow) {
        down = codes_.Row(toRow);
        down = Shorter(down,
                       toRow > fromRow ? codes_.Down(toRow - fromRow) : codes_.Up(fromRow - toRow));
        if (down.empty()) return best;
    }
    const std::string side = across(fromColumn);
    if (toColumn != fromColumn && side.empty()) return best;
    consider(down + side, true);
    // `consider` ignores empty strings, so the move that needs no bytes is answered here.
    if (toRow == fromRow && toColumn == fromColumn) return "";
    return best;
}

// Goes through the changed cells from left to right, keeping for each look reached so far the
// shortest bytes that end in it. A dearer start can thus still win if its look suits later cells.
// With nothing to write, the cursor and look are left untouched.
std::string TerminalBound::Row(int row, const std::vector<Cell>& want, std::vector<Cell> have,
                               int& atRow, int& atColumn, Attributes& look) const {
    const int columns = static_cast<int>(want.size());
    // The last cell of the last line, on a terminal that wraps at once, would scroll it.
    const bool lastCellScrolls = row == rows_ - 1 && codes_.autoMargin && !codes_.lateWrap;
    std::vector<int> writes;
    for (int c = 0; c < columns; ++c)
        if (!(want[static_cast<std::size_t>(c)] == have[static_cast<std::size_t>(c)]) &&
            !(lastCellScrolls && c == columns - 1))
            writes.push_back(c);
    if (writes.empty()) return {};
    std::map<Attributes, std::string> states{{look, std::string()}};
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const int c = writes[i];
        const Cell& cell = want[static_cast<std::size_t>(c)];
        std::map<Attributes, std::string> next;
        const auto keep = [&](const Attributes& a, std::string bytes) {
            auto it = next.find(a);
            if (it == next.end() || bytes.size() < it->second.size()) next[a] = std::move(bytes);
        };
        // The column after the last cell written. With changes at 4 and 7 it is 5, and the choice
        // is between moving to 7 and writing 5 and 6 again on the way.
        const int end = i == 0 ? -1 : writes[i - 1] + 1;
        std::string move;
        if (i == 0) {
            move = Move(atRow, atColumn, row, c);
        } else if (end != c) {
            move = end >= columns ? codes_.Move(row, c) : Move(row, end, row, c);
        }
        for (const auto& [from, bytes] : states) {
            Attributes a = from;
            const std::string change = Change(a, cell);
            keep(a, bytes + move + change + glyphs_[static_cast<std::size_t>(cell.glyph)]);
            if (i == 0 || end >= c || end >= columns) continue;
            // The cells in between written again, as they are.
            Attributes b = from;
            std::string again = bytes;
            for (int k = end; k < c; ++k) {
                const Cell& same = want[static_cast<std::size_t>(k)];
                again += Change(b, same) + glyphs_[static_cast<std::size_t>(same.glyph)];
            }
            again += Change(b, cell) + glyphs_[static_cast<std::size_t>(cell.glyph)];
            keep(b, std::move(again));
        }
        states = std::move(next);
    }
    auto best = states.begin();
    for (auto it = states.begin(); it != states.end(); ++it)
        if (it->second.size() < best->second.size()) best = it;
    look = best->first;
    atRow = row;
    // After the last column the cursor's place depends on how the terminal wraps, so it is marked
    // unknown and the next move is absolute.
    atColumn = writes.back() + 1 < columns ? writes.back() + 1 : -1;
    return best->second;
}

void TerminalBound::Frame(const ScreenView& view, std::string& out) {
    const int columns = kScreenColumns;
    if (view.rows != rows_) {
        // A new mode starts from a cleared black screen.
        rows_ = view.rows;
        const Cell black = Want(' ', 0x00);
        out += Change(look_, black) + codes_.clear;
        // Where clearing does not paint the background colour, the cells are taken as unknown and
        // get written.
        shown_.assign(static_cast<std::size_t>(rows_) * columns,
                      codes_.backgroundErase ? black : Cell{kUnknown});
        atRow_ = atColumn_ = 0;
    }
    if (!view.cursorVisible && cursorShown_ != 0) {
        out += codes_.hideCursor;
        cursorShown_ = 0;
    }
    // The cells a slide brings in are written afterwards, whatever colour they came in.
    const bool canShift = !codes_.DeleteChars(1).empty();
    std::vector<Cell> want(static_cast<std::size_t>(columns));
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::uint8_t* cell = view.cells + CellOffset(r, c);
            want[static_cast<std::size_t>(c)] = Want(cell[0], cell[1]);
        }
        const auto begin = shown_.begin() + static_cast<std::ptrdiff_t>(r) * columns;
        std::vector<Cell> have(begin, begin + columns);
        if (have == want) continue;
        // Each candidate works on its own cursor and look; only the winner's are taken over below.
        int bestRow = atRow_, bestColumn = atColumn_;
        Attributes bestLook = look_;
        std::string best = Row(r, want, have, bestRow, bestColumn, bestLook);
        for (int shift = 1; canShift && shift <= kShifts; ++shift) {
            // The row as deleting leaves it: with a shift of 1, old column 5 stands at 4 and the
            // last cell is unknown.
            std::vector<Cell> slid(have.begin() + shift, have.end());
            slid.resize(have.size(), Cell{kUnknown});
            // Deleting characters leaves the cursor where it was, at column 0.
            int atRow = r, atColumn = 0;
            Attributes look = look_;
            std::string bytes = Move(atRow_, atColumn_, r, 0) + codes_.DeleteChars(shift);
            bytes += Row(r, want, slid, atRow, atColumn, look);
            if (bytes.size() < best.size()) {
                best = std::move(bytes);
                bestRow = atRow;
                bestColumn = atColumn;
                bestLook = look;
            }
        }
        out += best;
        atRow_ = bestRow;
        atColumn_ = bestColumn;
        look_ = bestLook;
        std::copy(want.begin(), want.end(), begin);
    }
    if (view.cursorVisible) {
        // Done after the rows, since writing them moves the cursor; it costs nothing if the cursor
        // is already there.
        out += Move(atRow_, atColumn_, view.cursorRow, view.cursorColumn);
        atRow_ = view.cursorRow;
        atColumn_ = view.cursorColumn;
        if (cursorShown_ != 1) {
            out += codes_.showCursor;
            cursorShown_ = 1;
        }
    }
}

}  // namespace kh::bench
