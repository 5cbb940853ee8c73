/*
 * Keeps a copy of the console's cells and the picture drawn from them, redrawn whole when the mode
 * or row count changes and span by span otherwise. Apply also notes where the cursor belongs but
 * does not draw it; LightCursor does, at the times the two blink functions work out.
 */
#include "frontends/font/ScreenFrame.h"

#include <algorithm>
#include <cstring>

#include "frontends/font/ScreenRaster.h"

namespace kh {

ScreenFrame::ScreenFrame() : frame_(kRasterPixels, 0) {
    for (std::size_t i = 0; i < cells_.size(); i += 2) {
        cells_[i] = ' ';
        cells_[i + 1] = 7;
    }
}

bool ScreenFrame::Apply(const ScreenView& view) {
    bool changed = false;
    if (view.modeChanged || view.rows != rows_) {
        // Fifty rows of 160 bytes fill cells_ exactly, so the upper bound keeps the copy inside
        // it.
        rows_ = std::clamp(view.rows, 1, 50);
        std::memcpy(cells_.data(), view.cells, static_cast<std::size_t>(rows_) * 160);
        DrawCells(frame_, cells_.data(), rows_);
        // The full redraw wiped the cursor; a stale place here would make LightCursor skip drawing
        // it again.
        lit_ = {};
        changed = true;
    } else {
        for (const CellSpan& span : view.changed) {
            if (span.row < 0 || span.row >= rows_ || span.column < 0) continue;
            // Column 78 with length 5 ends at 80, so two cells are copied.
            const int end = std::min(span.column + span.length, 80);
            if (end <= span.column) continue;
            const std::size_t at = static_cast<std::size_t>(span.row * 160 + span.column * 2);
            std::memcpy(cells_.data() + at, view.cells + at,
                        static_cast<std::size_t>(end - span.column) * 2);
            for (int c = span.column; c < end; ++c) DrawCell(frame_, cells_.data(), rows_, c, span.row);
            // The cell under the cursor was drawn afresh, without it.
            if (lit_.row == span.row && lit_.column >= span.column && lit_.column < end) lit_ = {};
            changed = true;
        }
    }
    cursor_ = view.cursorVisible ? CellPlace{view.cursorColumn, view.cursorRow} : CellPlace{};
    return changed;
}

bool ScreenFrame::LightCursor(CellPlace place) {
    if (place == lit_) return false;
    if (lit_.row >= 0) DrawCell(frame_, cells_.data(), rows_, lit_.column, lit_.row);
    if (place.row >= 0) DrawCursor(frame_, cells_.data(), rows_, place.column, place.row);
    lit_ = place;
    return true;
}

bool CursorLitAt(std::chrono::steady_clock::duration sinceEpoch) {
    return (sinceEpoch / kCursorBlinkHalfPeriod) % 2 == 0;
}

std::chrono::steady_clock::duration NextCursorFlip(std::chrono::steady_clock::duration sinceEpoch) {
    // Strictly later than now: 300 ms gives 458, and exactly 458 gives 687.
    return (sinceEpoch / kCursorBlinkHalfPeriod + 1) * kCursorBlinkHalfPeriod;
}

}  // namespace kh
