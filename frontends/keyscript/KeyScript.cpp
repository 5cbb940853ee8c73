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

// At most a short piece of a bad line goes into a message, cut where a character starts.
std::string Quoted(std::string_view s) {
    constexpr std::size_t kShown = 40;
    if (s.size() <= kShown) return "'" + std::string(s) + "'";
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return "'" + std::string(s.substr(0, cut)) + "...'";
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
    std::uint64_t pendingWait = 0;
    std::uint32_t pendingPolls = 0;
    int pendingLine = 0;  // the wait or polls item still waiting for its key
    bool lastLineEnded = true;
    int lineNumber = 0;
    auto fail = [&](const std::string& what) {
        result.error = "line " + std::to_string(lineNumber) + ": " + what;
        return result;
    };
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        lastLineEnded = eol != std::string_view::npos;
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > kMaxScriptLineBytes)
            return fail("longer than " + std::to_string(kMaxScriptLineBytes) + " bytes");
        if (line.empty() || line.front() == '#') continue;

        const std::size_t space = line.find(' ');
        const std::string_view word = line.substr(0, space);
        const std::string_view arg =
            space == std::string_view::npos ? std::string_view() : line.substr(space + 1);

        if (word == "seed") {
            if (!result.script.keys.empty()) return fail("seed must come before any key");
            const auto seed = ParseNumber<std::uint32_t>(arg, 4294967295u);
            if (!seed) return fail("seed needs a number 0-4294967295, not " + Quoted(arg));
            result.script.seed = seed;
        } else if (word == "wait") {
            const auto ms = ParseNumber<std::uint32_t>(arg, kMaxWaitItemMs);
            if (!ms) return fail("wait needs milliseconds, not " + Quoted(arg));
            pendingWait += *ms;
            if (pendingWait > std::numeric_limits<std::uint32_t>::max())
                return fail("the waits before a key add up to more than 4294967295 ms");
            pendingLine = lineNumber;
        } else if (word == "polls") {
            const auto n = ParseNumber<std::uint32_t>(arg, kMaxPolls);
            if (!n)
                return fail("polls needs a count 0-" + std::to_string(kMaxPolls) + ", not " +
                            Quoted(arg));
            pendingPolls = *n;
            pendingLine = lineNumber;
        } else if (word == "key") {
            const auto code = ParseKeyName(arg);
            if (!code) return fail("not a key: " + Quoted(arg));
            result.script.keys.push_back(
                {*code, static_cast<std::uint32_t>(pendingWait), false, pendingPolls, lineNumber});
            pendingWait = pendingPolls = 0;
            pendingLine = 0;
        } else if (word == "stop") {
            if (!arg.empty()) return fail("stop takes nothing after it");
            result.script.keys.push_back(
                {0, static_cast<std::uint32_t>(pendingWait), true, pendingPolls, lineNumber});
            pendingWait = pendingPolls = 0;
            pendingLine = 0;
        } else if (word == "lang") {
            if (!result.script.keys.empty()) return fail("lang must come before any key");
            const auto known = Languages();
            if (std::find(known.begin(), known.end(), arg) == known.end())
                return fail("not a language of this build: " + Quoted(arg));
            result.script.lang = std::string(arg);
        } else if (word == "scores") {
            if (!result.script.keys.empty()) return fail("scores must come before any key");
            if (result.script.scores) return fail("a second score table");
            result.script.scores = ParseScoreFileImage(arg);
            if (!result.script.scores)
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
            result.script.checks.push_back(
                {*screen, *generator, result.script.keys.size(), lineNumber});
        } else if (word == "type") {
            if (arg.empty()) return fail("type needs text");
            for (std::size_t i = 0; i < arg.size();) {
                const int code = cp437::FromUnicode(cp437::DecodeUtf8(arg, i));
                if (code < 0) return fail("a character code page 437 lacks in " + Quoted(arg));
                result.script.keys.push_back({static_cast<std::uint8_t>(code),
                                              static_cast<std::uint32_t>(pendingWait), false,
                                              pendingPolls, lineNumber});
                pendingWait = pendingPolls = 0;
                pendingLine = 0;
            }
        } else {
            return fail("unknown item " + Quoted(word));
        }
    }
    // A recording is written a whole line at a time, so one that stops mid-line, or on a
    // wait without its key, was cut short.
    if (!result.script.checks.empty()) {
        if (!lastLineEnded) return fail("the recording ends in the middle of a line");
        if (pendingLine != 0) {
            lineNumber = pendingLine;
            return fail("the recording ends before the key this item belongs to");
        }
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
