#include "frontends/keyscript/KeyScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

#include "console/Language.h"
#include "console/cp437.h"

namespace kh {
namespace {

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
    if (!x.empty() && x.front() >= '0' && x.front() <= '9')
        return ParseNumber<std::uint8_t>(x, 255);
    std::size_t i = 0;
    const int code = cp437::FromUnicode(cp437::DecodeUtf8(x, i));
    if (i != x.size() || code < 0) return std::nullopt;
    return static_cast<std::uint8_t>(code);
}

// Shows what an invisible or broken character would hide in a message: control bytes, bytes
// that are no UTF-8 and characters outside the game's code page appear as \xNN. Stops before
// the text shown grows past `limit` bytes; `cut` tells whether it did.
std::string Visible(std::string_view s, std::size_t limit, bool* cut) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    *cut = false;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t start = i;
        const char32_t c = cp437::DecodeUtf8(s, i);
        const std::string_view bytes = s.substr(start, i - start);
        const int code = c == U'\uFFFD' ? -1 : cp437::FromUnicode(c);
        const bool shown =
            (c >= 0x20 && c < 0x7f) || (c >= 0x80 && code >= 128 && code < 255 && c != 0xA0);
        std::string piece;
        if (shown) {
            piece = bytes;
        } else {
            for (const char b : bytes) {
                const auto u = static_cast<unsigned char>(b);
                piece += "\\x";
                piece += kDigits[u >> 4];
                piece += kDigits[u & 15];
            }
        }
        if (out.size() + piece.size() > limit) {
            *cut = true;
            break;
        }
        out += piece;
    }
    return out;
}

// At most a short piece of a bad line goes into a message, cut where a character starts:
// bytes shown as \xNN count four times.
std::string Quoted(std::string_view s) {
    constexpr std::size_t kShown = 40;
    bool cut = false;
    const std::string shown = Visible(s, kShown, &cut);
    return "'" + shown + (cut ? "...'" : "'");
}

template <class T>
std::optional<T> ParseHex(std::string_view s) {
    T value{};
    if (s.size() != 2 * sizeof(T)) return std::nullopt;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<ScoreFileImage> ParseScoreFileImage(std::string_view hex) {
    ScoreFileImage image{};
    if (hex.size() != 2 * image.size()) return std::nullopt;
    for (std::size_t i = 0; i < image.size(); ++i) {
        const auto byte = ParseHex<std::uint8_t>(hex.substr(2 * i, 2));
        if (!byte) return std::nullopt;
        image[i] = *byte;
    }
    return image;
}

}  // namespace

KeyScriptResult ParseKeyScript(std::string_view text) {
    KeyScriptResult result;
    KeyScript& script = result.script;
    // An editor may have saved the file with a byte-order mark; it is no item.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::uint64_t pendingWait = 0;
    std::uint32_t pendingPolls = 0;
    int pendingLine = 0;      // the wait or polls item still waiting for its key
    std::uint64_t spent = 0;  // the game's time of the waits and tests so far
    int overBudgetLine = 0;   // where they passed what a recording may hold
    int lineNumber = 0;
    auto fail = [&](const std::string& what) {
        result.error = "line " + std::to_string(lineNumber) + ": " + what;
        return result;
    };
    auto spend = [&](std::uint64_t ms) {
        spent += ms;
        if (spent > kMaxRecordingMs && overBudgetLine == 0) overBudgetLine = lineNumber;
    };
    auto addKey = [&](std::uint8_t code, bool stop) {
        script.keys.push_back(
            {code, static_cast<std::uint32_t>(pendingWait), stop, pendingPolls, lineNumber});
        pendingWait = pendingPolls = 0;
        pendingLine = 0;
    };
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        // A recording grows a whole item at a time: one that ends inside a line was cut there
        // (a kill, a full disk), and the item that line began is lost with it, even when what
        // is left of it reads as an item.
        if (eol == std::string_view::npos && (!script.checks.empty() || script.scores)) {
            script.cutLine = lineNumber;
            script.cutMidLine = true;
            pendingLine = 0;
            break;
        }
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > kMaxScriptLineBytes)
            return fail("longer than " + std::to_string(kMaxScriptLineBytes) + " bytes");
        if (line.empty() || line.front() == '#') continue;

        const std::size_t space = line.find(' ');
        const std::string_view word = line.substr(0, space);
        const std::string_view arg =
            space == std::string_view::npos ? std::string_view() : line.substr(space + 1);

        if (word == "seed") {
            if (!script.keys.empty()) return fail("seed must come before any key");
            const auto seed = ParseNumber<std::uint32_t>(arg, 4294967295u);
            if (!seed) return fail("seed needs a number 0-4294967295, not " + Quoted(arg));
            script.seed = seed;
        } else if (word == "wait") {
            const auto ms = ParseNumber<std::uint32_t>(arg, kMaxWaitItemMs);
            if (!ms) return fail("wait needs milliseconds, not " + Quoted(arg));
            pendingWait += *ms;
            if (pendingWait > std::numeric_limits<std::uint32_t>::max())
                return fail("the waits before a key add up to more than 4294967295 ms");
            pendingLine = lineNumber;
            spend(*ms);
        } else if (word == "polls") {
            const auto n = ParseNumber<std::uint32_t>(arg, kMaxPolls);
            if (!n)
                return fail("polls needs a count 0-" + std::to_string(kMaxPolls) + ", not " +
                            Quoted(arg));
            pendingPolls = *n;
            pendingLine = lineNumber;
            spend(*n);
        } else if (word == "key") {
            const auto code = ParseKeyName(arg);
            if (!code) return fail("not a key: " + Quoted(arg));
            addKey(*code, false);
        } else if (word == "stop") {
            if (!arg.empty()) return fail("stop takes nothing after it");
            addKey(0, true);
        } else if (word == "lang") {
            if (!script.keys.empty()) return fail("lang must come before any key");
            const auto known = Languages();
            if (std::find(known.begin(), known.end(), arg) == known.end())
                return fail("not a language of this build: " + Quoted(arg));
            script.lang = std::string(arg);
        } else if (word == "scores") {
            if (!script.keys.empty()) return fail("scores must come before any key");
            if (script.scores) return fail("a second score table");
            script.scores = ParseScoreFileImage(arg);
            if (!script.scores)
                return fail("scores needs the 240 bytes of a score table as 480 hex digits");
        } else if (word == "check") {
            const std::size_t gap = arg.find(' ');
            const auto screen = ParseHex<std::uint64_t>(arg.substr(0, gap));
            const auto generator = gap == std::string_view::npos
                                       ? std::nullopt
                                       : ParseHex<std::uint32_t>(arg.substr(gap + 1));
            if (!screen || !generator)
                return fail(
                    "check needs a screen hash of 16 hex digits and a generator state "
                    "of 8, not " +
                    Quoted(arg));
            script.checks.push_back({*screen, *generator, script.keys.size(), lineNumber});
        } else if (word == "type") {
            if (arg.empty()) return fail("type needs text");
            for (std::size_t i = 0; i < arg.size();) {
                const int code = cp437::FromUnicode(cp437::DecodeUtf8(arg, i));
                if (code < 0) return fail("a character code page 437 lacks in " + Quoted(arg));
                addKey(static_cast<std::uint8_t>(code), false);
            }
        } else {
            return fail("unknown item " + Quoted(word));
        }
    }
    if (script.checks.empty() && !script.scores) return result;
    // A disk that filled up may also have cut the item where one of its lines ended.
    if (pendingLine != 0) script.cutLine = pendingLine;
    // A check costs what the game's time it replays costs; a person plays only so long.
    if (overBudgetLine != 0) {
        lineNumber = overBudgetLine;
        return fail("the waits and key tests of a recording add up to more than " +
                    std::to_string(kMaxRecordingMs / 3600000) +
                    " hours of the game's time here (a key test counts as 1 ms)");
    }
    return result;
}

KeyScriptResult ReadKeyScript(const std::string& path) {
    KeyScriptResult result;
    auto fail = [&](const std::string& why) {
        result.error = "cannot read key script '" + path + "': " + why;
        return result;
    };
    // Pipes and process substitutions are fine; only the size is bounded.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        close(fd);
        return fail(std::strerror(EISDIR));
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            close(fd);
            return fail(std::strerror(error));
        }
        if (n == 0) break;
        if (text.size() + static_cast<std::size_t>(n) > kMaxScriptBytes) {
            close(fd);
            return fail("longer than " + std::to_string(kMaxScriptBytes) + " bytes");
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    result = ParseKeyScript(text);
    if (!result.error.empty()) result.error = path + ": " + result.error;
    return result;
}

}  // namespace kh
