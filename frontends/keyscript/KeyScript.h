#pragma once
// Key scripts: the keys of a headless run and when they arrive. UTF-8 text, one item a line:
//   seed N       the generator's state (before any key)
//   wait MS      the next key arrives MS virtual ms after the previous one was read
//   key X        one code: 0..255, enter, esc, backspace, tab, space, or a single character
//   type TEXT    the characters of TEXT, one key each, without waits
//   stop         the run ends where the next key would arrive, as if the keys had run out
// and, written by recordings:
//   polls N      the next key stays unseen by the first N key tests that find it due
//   lang CODE    the language of the game's texts
//   scores HEX   the score table the run starts from, 240 bytes as 480 hex digits
//   check S G    at the next key read the screen hashes to S and the generator's state is G
// Blank lines and lines starting with '#' are ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ScoreFileImage.h"

namespace kh {

struct ScriptKey {
    std::uint8_t code;
    std::uint32_t waitMs;  // after the previous key was read (or after the start)
    bool stop = false;     // not a key: the moment the run ends
    std::uint32_t polls = 0;
    int line = 0;  // where the item stands in the script
};

// What a recording saw at one key read: the read that takes keys[beforeKey], or, when
// beforeKey is the number of keys, the read the recording ended at.
struct ScriptCheck {
    std::uint64_t screen;
    std::uint32_t generator;
    std::size_t beforeKey;
    int line;
};

struct KeyScript {
    std::optional<std::uint32_t> seed;
    std::vector<ScriptKey> keys;
    std::optional<ScoreFileImage> scores;
    std::optional<std::string> lang;
    std::vector<ScriptCheck> checks;
};

struct KeyScriptResult {
    KeyScript script;
    std::string error;  // empty when the script is good: "line N: what is wrong"
};

inline constexpr std::size_t kMaxScriptBytes = 16 << 20;
inline constexpr std::size_t kMaxScriptLineBytes = 4096;
// The most one wait item holds (a day), and the most polls of one key: a million tests at one
// moment is hours of a spinning intro; more is no recording.
inline constexpr std::uint32_t kMaxWaitItemMs = 86400000;
inline constexpr std::uint32_t kMaxPolls = 1000000;

KeyScriptResult ParseKeyScript(std::string_view text);

// Reads and parses the script at `path` ("-" is not special). The error names the file and
// why it could not be read, or the line that is wrong.
KeyScriptResult ReadKeyScript(const std::string& path);

}  // namespace kh
