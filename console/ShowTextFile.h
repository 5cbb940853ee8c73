#pragma once

namespace kh {

// Shows a text file in colour 7, stopping for a key after every 24 line ends. A file that
// cannot be opened shows nothing. Leaves the colour at 15 either way.
void ShowTextFile(const char* name);

}  // namespace kh
