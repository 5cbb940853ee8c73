#pragma once
// Opening data files for reading. A FIFO would block the open or the reads forever and a
// device can be endless, so only regular files are taken.
#include <cstdio>
#include <string>

namespace kh {

// A descriptor for reading, or -1 with the reason in `why` (the system's text, or "not a
// regular file"). Never blocks in the open.
int OpenRegular(const char* name, std::string* why = nullptr);

// The same as a stream for binary reading, or nullptr.
std::FILE* OpenRegularFile(const char* name);

}  // namespace kh
