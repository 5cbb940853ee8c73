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
// Blank lines and lines starting with '#' are ignored, and so is a byte-order mark.
//
// A script with a check or a score table is a recording. Its writer adds a whole item at a
// time (a check; the waits, polls and key of one read), so a recording that ends inside a
// line, or with a read's waits without its key, was cut there and plays up to the read before. Its
// waits and key tests add up to at most kMaxRecordingMs of the game's time, a key test counted as a
// millisecond: no front-end tests faster while the game spins on the test, and a check costs what
// that time costs.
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
    // A recording that ends inside an item: in the middle of this line, or after it, before
    // the key of the read it belongs to. What the item holds is left out.
    int cutLine = 0;
    bool cutMidLine = false;
};

struct KeyScriptResult {
    KeyScript script;
    std::string error;  // empty when the script is good: "line N: what is wrong"
};

inline constexpr std::size_t kMaxScriptBytes = 16 << 20;
inline constexpr std::size_t kMaxScriptLineBytes = 4096;
// The most one wait item holds (a day), the most polls of one key (what a day holds at one
// test a millisecond), and the most a recording may hold of both: 24 hours of play.
inline constexpr std::uint32_t kMaxWaitItemMs = 86400000;
inline constexpr std::uint32_t kMaxPolls = kMaxWaitItemMs;
inline constexpr std::uint64_t kMaxRecordingMs = 86400000;

KeyScriptResult ParseKeyScript(std::string_view text);

// Reads and parses the script at `path` ("-" is not special). The error names the file and
// why it could not be read, or the line that is wrong.
KeyScriptResult ReadKeyScript(const std::string& path);

}  // namespace kh
