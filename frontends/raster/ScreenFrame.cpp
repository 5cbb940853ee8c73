/*
 * Keeps a pixel frame in step with the text cells and paints a blinking cursor over it. Draw goes
 * first: it repaints cells and clears lit_ where that wiped the cursor, so LightCursor then knows
 * to paint it again. Both return whether they drew anything.
 */
#include "frontends/raster/ScreenFrame.h"

#include <algorithm>

#include "frontends/raster/ScreenRaster.h"

namespace kh {

bool CursorLitAt(std::chrono::steady_clock::duration sinceEpoch) {
    return (sinceEpoch / kCursorBlinkHalfPeriod) % 2 == 0;
}

std::chrono::steady_clock::duration NextCursorFlip(std::chrono::steady_clock::duration sinceEpoch) {
    // Strictly later than now: exactly on a flip, at one half period, it gives two.
    return (sinceEpoch / kCursorBlinkHalfPeriod + 1) * kCursorBlinkHalfPeriod;
}

ScreenFrame::ScreenFrame() : frame_(kRasterPixels, 0) {}

bool ScreenFrame::Draw(const ScreenView& view, bool whole, const std::uint8_t* cells, int rows) {
    if (whole) {
        DrawCells(frame_, cells, rows);
        lit_ = {};
        return true;
    }
    bool changed = false;
    for (const CellSpan& span : view.changed) {
        if (span.row < 0 || span.row >= rows || span.column < 0) continue;
        const int end = std::min(span.column + span.length, kScreenColumns);
        for (int c = span.column; c < end; ++c) DrawCell(frame_, cells, rows, c, span.row);
        // The cell under the cursor was drawn afresh, without it.
        if (lit_.row == span.row && lit_.column >= span.column && lit_.column < end) lit_ = {};
        changed = true;
    }
    return changed;
}

bool ScreenFrame::LightCursor(CellPlace place, const std::uint8_t* cells, int rows) {
    // A negative row means no cursor, so blinking off is a move to such a place.
    if (place == lit_) return false;
    // Redrawing the plain cell erases the old cursor.
    if (lit_.row >= 0) DrawCell(frame_, cells, rows, lit_.column, lit_.row);
    if (place.row >= 0) DrawCursor(frame_, cells, rows, place.column, place.row);
    lit_ = place;
    return true;
}

}  // namespace kh
