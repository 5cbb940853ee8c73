/*
 * Turns a line-based script into a list of timed key codes and stops, with an optional seed. Each
 * line is a word and, after one space, its argument; waits add up until the next key or stop takes
 * them. Parsing ends at the first bad line, with its number in the error.
 */
#include "frontends/headless/KeyScript.h"

#include <charconv>

#include "console/cp437.h"

namespace kh {
namespace {

// Accepts the text only if the number uses all of it: "12x" and an empty string give nothing, and
// so does "256" for a byte, which from_chars reports as out of range.
template <class T>
std::optional<T> ParseNumber(std::string_view s, T max) {
    T value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || value > max)
        return std::nullopt;
    return value;
}

std::optional<std::uint8_t> ParseKeyName(std::string_view x) {
    if (x.empty()) return std::nullopt;
    if (x == "enter") return 13;
    if (x == "esc") return 27;
    if (x == "backspace") return 8;
    if (x == "tab") return 9;
    if (x == "space") return 32;
    // A leading digit means a code, not a character: "7" is code 7, while the character 7 has to
    // be given as "55" or through a type line.
    if (!x.empty() && x.front() >= '0' && x.front() <= '9')
        return ParseNumber<std::uint8_t>(x, 255);
    std::size_t i = 0;
    const int code = cp437::FromUnicode(cp437::DecodeUtf8(x, i));
    // Bytes left over mean more than one character, so "ab" is refused; "ä" uses both its bytes
    // and gives 132.
    if (i != x.size() || code < 0) return std::nullopt;
    return static_cast<std::uint8_t>(code);
}

}  // namespace

KeyScriptResult ParseKeyScript(std::string_view text) {
    KeyScriptResult result;
    std::uint32_t pendingWait = 0;
    int lineNumber = 0;
    // Items read before the bad line stay in the returned script, so a caller must look at error
    // before using it.
    auto fail = [&](const std::string& what) {
        result.error = "line " + std::to_string(lineNumber) + ": " + what;
        return result;
    };
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        const std::size_t space = line.find(' ');
        const std::string_view word = line.substr(0, space);
        const std::string_view arg =
            space == std::string_view::npos ? std::string_view() : line.substr(space + 1);

        if (word == "seed") {
            if (!result.script.keys.empty()) return fail("seed must come before any key");
            const auto seed = ParseNumber<std::uint32_t>(arg, 4294967295u);
            if (!seed)
                return fail("seed needs a number 0-4294967295, not '" + std::string(arg) + "'");
            result.script.seed = seed;
        } else if (word == "wait") {
            const auto ms = ParseNumber<std::uint32_t>(arg, 86400000u);
            if (!ms) return fail("wait needs milliseconds, not '" + std::string(arg) + "'");
            // "wait 100" and "wait 50" before a key make it arrive after 150 ms.
            pendingWait += *ms;
        } else if (word == "key") {
            const auto code = ParseKeyName(arg);
            if (!code) return fail("not a key: '" + std::string(arg) + "'");
            result.script.keys.push_back({*code, pendingWait});
            pendingWait = 0;
        } else if (word == "stop") {
            if (!arg.empty()) return fail("stop takes nothing after it");
            // The code 0 is a filler; the stop flag is what marks this item.
            result.script.keys.push_back({0, pendingWait, true});
            pendingWait = 0;
        } else if (word == "type") {
            if (arg.empty()) return fail("type needs text");
            for (std::size_t i = 0; i < arg.size();) {
                const int code = cp437::FromUnicode(cp437::DecodeUtf8(arg, i));
                if (code < 0)
                    return fail("a character code page 437 lacks in '" + std::string(arg) + "'");
                result.script.keys.push_back({static_cast<std::uint8_t>(code), pendingWait});
                // Only the first character carries the wait; the rest of the text follows with
                // none.
                pendingWait = 0;
            }
        } else {
            return fail("unknown item '" + std::string(word) + "'");
        }
    }
    return result;
}

}  // namespace kh
