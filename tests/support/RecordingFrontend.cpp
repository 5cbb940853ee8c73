/*
 * Keeps the latest screen in `last_` and files a copy of it at every key read and pause. The copy
 * is made before the call goes on to the headless front-end, so it holds the screen from before
 * the wait.
 */
#include "tests/support/RecordingFrontend.h"

namespace kh::test {

void RecordingFrontend::Show(const ScreenView& view) {
    last_.time = keys_.Now();
    last_.rows = view.rows;
    last_.modeChanged = view.modeChanged;
    last_.changed.assign(view.changed.begin(), view.changed.end());
    last_.cells.assign(view.cells, view.cells + static_cast<std::size_t>(view.rows) * kRowBytes);
    last_.cursorColumn = view.cursorColumn;
    last_.cursorRow = view.cursorRow;
    last_.cursorVisible = view.cursorVisible;
    if (keepShows_) shows_.push_back(last_);
}

std::uint8_t RecordingFrontend::TakeKey() {
    atKeyReads_.push_back(last_);
    return keys_.TakeKey();
}

void RecordingFrontend::Wait(int ms) {
    pauses_.push_back({ms, last_});
    keys_.Wait(ms);
}

}  // namespace kh::test
