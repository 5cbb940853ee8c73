#pragma once
// Opening the game's data files for reading. A FIFO would block the open or the reads
// forever and a device can be endless, so only regular files are taken.
#include <cstdio>

namespace kh {

// The file opened for binary reading, or nullptr (errno says why; EINVAL when the name
// is something other than a regular file). Never blocks in the open.
std::FILE* OpenRegularFile(const char* name);

}  // namespace kh
