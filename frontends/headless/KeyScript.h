#pragma once
// Key scripts: the keys of a headless run and when they arrive. UTF-8 text, one item a line:
//   seed N       the generator's state (before any key)
//   wait MS      the next key arrives MS virtual ms after the previous one was read
//   key X        one code: 0..255, enter, esc, backspace, tab, space, or a single character
//   type TEXT    the characters of TEXT, one key each, without waits
//   stop         the run ends where the next key would arrive, as if the keys had run out
// Blank lines and lines starting with '#' are ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kh {

struct ScriptKey {
    std::uint8_t code;
    std::uint32_t waitMs;  // after the previous key was read (or after the start)
    bool stop = false;     // not a key: the moment the run ends
};

struct KeyScript {
    std::optional<std::uint32_t> seed;
    std::vector<ScriptKey> keys;
};

struct KeyScriptResult {
    KeyScript script;
    std::string error;  // empty when the script is good: "line N: what is wrong"
};

inline constexpr std::size_t kMaxScriptBytes = 16 << 20;
inline constexpr std::size_t kMaxScriptLineBytes = 4096;

KeyScriptResult ParseKeyScript(std::string_view text);

// Reads and parses the script at `path` ("-" is not special). The error names the file and
// why it could not be read, or the line that is wrong.
KeyScriptResult ReadKeyScript(const std::string& path);

}  // namespace kh
