#pragma once
// A score list brought in from outside (a file the player hands the browser) is taken only
// when it is a list the game itself writes: the table's 240 bytes, every name ended within
// its field and made of characters the name entry takes. Anything else would show as
// nonsense, or act on the console, on the score screen.
#include <cstddef>
#include <cstdint>

namespace kh {

enum class ScoreFileFault {
    None,
    Size,     // not the table's 240 bytes
    NoEnd,    // a name runs to the end of its field
    Control,  // a name holds a code the name entry never takes
};

struct ScoreFileCheck {
    ScoreFileFault fault = ScoreFileFault::None;
    int row = 0;  // 1..10, the row at fault, for the two faults of a name
};

ScoreFileCheck CheckScoreFile(const std::uint8_t* bytes, std::size_t size);

}  // namespace kh
