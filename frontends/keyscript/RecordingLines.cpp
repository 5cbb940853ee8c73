/*
 * Turns a game's starting state, key reads and screen hashes into text that ParseKeyScript takes
 * back. The header goes first, since the parser refuses seed, lang and scores after a key.
 * KeyLines puts waits and polls ahead of the key because the parser holds them pending until a key
 * claims them. The header carries its own line ends; the other functions return text without them.
 */
#include "frontends/keyscript/RecordingLines.h"

#include <algorithm>
#include <cstdio>

#include "console/cp437.h"
#include "frontends/keyscript/KeyScript.h"
#include "frontends/keyscript/ScreenCheck.h"

namespace kh {

std::string RecordingHeader(std::uint32_t seed, std::string_view lang,
                            const ScoreFileImage& scores) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t b : scores) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    std::string header =
        "# Kasettihuma 2.0, a game as played: kasettihuma --replay FILE shows it again,\n"
        "# kasettihuma --headless --keys FILE verifies it, reading and writing no score list\n"
        "# (with --scores LIST the check saves its result there).\n";
    header += "seed " + std::to_string(seed) + "\n";
    header += "lang " + std::string(lang) + "\n";
    header += "scores " + hex + "\n";
    return header;
}

std::vector<std::string> KeyLines(std::uint64_t waitMs, std::uint32_t polls, std::uint8_t code) {
    std::vector<std::string> lines;
    // One wait item holds a day at most; they add up.
    for (std::uint64_t left = waitMs; left > 0;) {
        // 90000000 ms becomes wait 86400000 and wait 3600000; zero writes no wait line.
        const std::uint64_t part = std::min<std::uint64_t>(left, kMaxWaitItemMs);
        lines.push_back("wait " + std::to_string(part));
        left -= part;
    }
    // The parser refuses a count above kMaxPolls, so a larger one is capped.
    if (polls > 0) lines.push_back("polls " + std::to_string(std::min(polls, kMaxPolls)));
    lines.push_back("key " + RecordedKeyName(code));
    return lines;
}

std::string RecordedKeyName(std::uint8_t code) {
    switch (code) {
        case 13:
            return "enter";
        case 27:
            return "esc";
        case 8:
            return "backspace";
        case 9:
            return "tab";
        case 32:
            return "space";
        default:
            break;
    }
    // Digits would read as codes; other characters are written as themselves.
    const bool digit = code >= '0' && code <= '9';
    // The character '7' is code 55 and goes out as 55, since key 7 means code 7.
    if (!digit && code > 32 && code < 127) return std::string(1, static_cast<char>(code));
    if (code >= 128 && code < 255) {
        std::string text = cp437::ToUtf8(code);
        std::size_t i = 0;
        // Used only if it decodes back to the same code; otherwise the number is written.
        if (cp437::FromUnicode(cp437::DecodeUtf8(text, i)) == code && i == text.size()) return text;
    }
    return std::to_string(code);
}

std::string CheckLine(const ScreenView& view, std::uint32_t randomState) {
    char line[48];
    // The zero padding is needed: ParseHex takes exactly 16 and 8 digits. With them the line is 31
    // characters long.
    std::snprintf(line, sizeof line, "check %016llx %08x",
                  static_cast<unsigned long long>(ScreenHash(view)),
                  static_cast<unsigned>(randomState));
    return line;
}

}  // namespace kh
