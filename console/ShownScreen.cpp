/*
 * Copies the cells of each view into storage of its own and lends them out again as a full-screen
 * view. Take needs every view in turn: without a mode change it copies only the changed runs, so a
 * skipped view would leave old cells behind.
 */
#include "console/ShownScreen.h"

#include <algorithm>
#include <cstring>

namespace kh {

ShownScreen::ShownScreen() {
    for (std::size_t i = 0; i < cells_.size(); i += kCellBytes) {
        cells_[i] = ' ';
        cells_[i + 1] = 7;
    }
    for (int r = 0; r < kScreenRowsMax; ++r)
        wholeRows_[static_cast<std::size_t>(r)] = {r, 0, kScreenColumns};
}

void ShownScreen::Take(const ScreenView& view) {
    const int rows = std::clamp(view.rows, 1, kScreenRowsMax);
    if (view.modeChanged || rows != rows_) {
        rows_ = rows;
        std::memcpy(cells_.data(), view.cells, static_cast<std::size_t>(rows_) * kRowBytes);
    } else {
        for (const CellSpan& span : view.changed) {
            if (span.row < 0 || span.row >= rows_ || span.column < 0) continue;
            // A run past the right edge is cut: column 78 with length 5 ends at 80, so two cells
            // are copied.
            const int end = std::min(span.column + span.length, kScreenColumns);
            if (end <= span.column) continue;
            const std::size_t at = CellOffset(span.row, span.column);
            std::memcpy(cells_.data() + at, view.cells + at,
                        static_cast<std::size_t>(end - span.column) * kCellBytes);
        }
    }
    cursorColumn_ = view.cursorColumn;
    cursorRow_ = view.cursorRow;
    cursorVisible_ = view.cursorVisible;
}

// The view points into this object, so it must not outlive it.
ScreenView ShownScreen::View() const {
    return {cells_.data(),
            rows_,
            cursorColumn_,
            cursorRow_,
            cursorVisible_,
            true,
            std::span<const CellSpan>(wholeRows_.data(), static_cast<std::size_t>(rows_))};
}

}  // namespace kh
