/*
 * Counts the bytes a terminal would need to go from one frame to the next, without sending them.
 * Frame compares the new view with the remembered screen row by row; for a row that differs, Row
 * prices a repaint in place and, where characters can be deleted, after shifting the row left by
 * one or two. The cheapest is kept, and its cursor and look carry over to the next row, so frames
 * must come in display order.
 */
#include "bench/LeastBytes.h"

#include <algorithm>
#include <string>

#include "frontends/terminal/CursorMoves.h"

namespace kh::bench {
namespace {
// Marks cells whose contents are unknown after a shift; it is unequal to any other key, so such
// cells get repainted.
constexpr terminal::CellKey kNothing = 0xFFFF;
constexpr int kShifts = 2;
}  // namespace

using terminal::CellKey;
using terminal::CellLooks;

LeastBytes::LeastBytes(const terminal::TerminalCodes& codes, const terminal::CellLooks& looks)
    : codes_(codes), looks_(looks) {}

// Adds up the cost of turning have into want. Both have and state change on the way, so each trial
// needs its own copies.
std::size_t LeastBytes::Row(int row, const CellKey* want, std::vector<CellKey>& have, int shift,
                            State& state) const {
    std::size_t bytes = 0;
    std::string scratch;
    if (shift > 0) {
        bytes += terminal::CheapestMove(codes_, state.row, state.column, row, 0).size() +
                 codes_.DeleteChars(shift).size();
        state.row = row;
        state.column = 0;
        // With shift 2, the cell at column 2 moves to column 0 and the last two columns become
        // unknown.
        std::copy(have.begin() + shift, have.end(), have.begin());
        std::fill(have.end() - shift, have.end(), kNothing);
    }
    for (int c = 0; c < kScreenColumns; ++c) {
        if (have[static_cast<std::size_t>(c)] == want[c]) continue;
        if (state.row != row || state.column != c) {
            std::size_t move =
                terminal::CheapestMove(codes_, state.row, state.column, row, c).size();
            // Writing the cells in between again can be shorter than a move, but counts only if
            // they are already right and need no change of look: from column 10 to 12, two
            // one-byte glyphs cost 2 bytes.
            if (state.row == row && state.column >= 0 && state.column < c) {
                std::size_t again = 0;
                bool possible = true;
                for (int k = state.column; k < c; ++k) {
                    possible = possible && have[static_cast<std::size_t>(k)] == want[k] &&
                               CellLooks::Met(state.look, looks_.Needs(want[k]));
                    again += looks_.Glyph(want[k]).size();
                }
                if (possible) move = std::min(move, again);
            }
            bytes += move;
        }
        scratch.clear();
        CellLooks::Change(codes_, state.look, looks_.Needs(want[c]), scratch);
        bytes += scratch.size() + looks_.Glyph(want[c]).size();
        have[static_cast<std::size_t>(c)] = want[c];
        state.row = row;
        // After the last column the cursor's place is taken as unknown; -1 also rules out the
        // rewriting above.
        state.column = c + 1 < kScreenColumns ? c + 1 : -1;
    }
    return bytes;
}

std::size_t LeastBytes::Frame(const ScreenView& view) {
    std::size_t bytes = 0;
    if (view.rows != rows_) {
        // A new mode starts from a cleared black screen, as every renderer must.
        rows_ = view.rows;
        std::string scratch;
        CellLooks::Change(codes_, state_.look, looks_.Needs(looks_.Key(' ', 0)), scratch);
        bytes += scratch.size() + codes_.clear.size();
        shown_.assign(static_cast<std::size_t>(rows_) * kScreenColumns, looks_.Key(' ', 0));
        state_.row = state_.column = 0;
    }
    const bool canShift = !codes_.DeleteChars(1).empty();
    std::vector<CellKey> want(kScreenColumns), have, best;
    for (int row = 0; row < rows_; ++row) {
        for (int c = 0; c < kScreenColumns; ++c) {
            const std::uint8_t* cell = view.cells + CellOffset(row, c);
            want[static_cast<std::size_t>(c)] = looks_.Key(cell[0], cell[1]);
        }
        const auto begin = shown_.begin() + row * kScreenColumns;
        if (std::equal(want.begin(), want.end(), begin)) continue;
        std::size_t least = 0;
        State after;
        // Shift 0 is accepted whatever it costs, so the starting value of least does not matter,
        // and a tie keeps the smaller shift.
        for (int shift = 0; shift <= (canShift ? kShifts : 0); ++shift) {
            have.assign(begin, begin + kScreenColumns);
            State s = state_;
            const std::size_t cost = Row(row, want.data(), have, shift, s);
            if (shift == 0 || cost < least) {
                least = cost;
                after = s;
            }
        }
        bytes += least;
        state_ = after;
        std::copy(want.begin(), want.end(), begin);
    }
    const int visible = view.cursorVisible ? 1 : 0;
    // A hidden cursor stays where painting ended, so no move is counted for it.
    if (view.cursorVisible &&
        (state_.row != view.cursorRow || state_.column != view.cursorColumn)) {
        bytes += terminal::CheapestMove(codes_, state_.row, state_.column, view.cursorRow,
                                        view.cursorColumn)
                     .size();
        state_.row = view.cursorRow;
        state_.column = view.cursorColumn;
    }
    if (visible != cursorShown_) bytes += (visible ? codes_.showCursor : codes_.hideCursor).size();
    cursorShown_ = visible;
    return bytes;
}

}  // namespace kh::bench
