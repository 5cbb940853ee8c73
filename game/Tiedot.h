#pragma once

namespace kh {

// The status panel: episode number and the five quantities of the business, printed at the
// cursor in the current colour. Leaves the cursor at the start of a line after a blank line.
void Tiedot();

}  // namespace kh
