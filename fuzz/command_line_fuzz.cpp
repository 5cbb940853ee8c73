// The command line, arguments split at zero bytes: an accepted line written back in one
// canonical order gives the same options; a refused one gets a one-line reason.
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

namespace {

// A false flag, an unset seed, an empty string or a speed of 1 adds no argument, so the second
// parse must arrive at those values by itself.
std::vector<std::string> Canonical(const kh::Options& o) {
    std::vector<std::string> args;
    if (o.headless) args.push_back("--headless");
    if (o.window) args.push_back("--window");
    if (o.seed) args.insert(args.end(), {"--seed", std::to_string(*o.seed)});
    const std::pair<const char*, const std::string*> values[] = {
        {"--keys", &o.keys}, {"--screen", &o.screen},    {"--cells", &o.cells},
        {"--png", &o.png},   {"--data-dir", &o.dataDir}, {"--scores", &o.scores},
        {"--lang", &o.lang}, {"--record", &o.record},    {"--replay", &o.replay}};
    for (const auto& [flag, value] : values)
        if (!value->empty()) args.insert(args.end(), {flag, *value});
    if (o.speed != 1) {
        // The shortest text that reads back as the same number.
        char text[64];
        // to_chars writes no terminating zero, so the string is built up to the end pointer it
        // returns.
        const auto end = std::to_chars(text, text + sizeof text, o.speed).ptr;
        args.insert(args.end(), {"--speed", std::string(text, end)});
    }
    return args;
}

// Compares field by field: a new option has to be added here and in Canonical, or the round trip
// doesn't cover it.
bool Same(const kh::Options& a, const kh::Options& b) {
    return a.help == b.help && a.version == b.version && a.headless == b.headless &&
           a.window == b.window && a.seed == b.seed && a.keys == b.keys && a.screen == b.screen &&
           a.cells == b.cells && a.png == b.png && a.dataDir == b.dataDir && a.scores == b.scores &&
           a.lang == b.lang && a.record == b.record && a.replay == b.replay && a.speed == b.speed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    // The bytes "a", 0, "b" give two arguments. Reading stops as soon as a zero byte opens the
    // 33rd, which therefore stays empty.
    for (std::size_t i = 0; i < size && args.size() <= 32; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    // No input means no arguments at all, whereas a single zero byte means two empty ones.
    if (size == 0) args.clear();
    const kh::ParsedOptions parsed = kh::ParseCommandLine(args);
    bool newline = false;
    for (const std::string& a : args) newline = newline || a.find('\n') != std::string::npos;
    if (!parsed.error.empty()) {
        // A reason that quotes an argument could carry its newline along, so the one-line rule is
        // checked only when no argument has one.
        if (!newline) FUZZ_CHECK(parsed.error.find('\n') == std::string::npos);
        return 0;
    }
    // Canonical writes neither of these, so the round trip would lose them.
    if (parsed.options.help || parsed.options.version) return 0;
    const kh::ParsedOptions again = kh::ParseCommandLine(Canonical(parsed.options));
    FUZZ_CHECK(again.error.empty());
    FUZZ_CHECK(Same(again.options, parsed.options));
    return 0;
}
