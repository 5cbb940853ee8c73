#include "app/CommandLine.h"

#include <charconv>

namespace kh {

const char* const kUsage =
    "usage:\n"
    "  kasettihuma                         play in this terminal\n"
    "  kasettihuma --seed N                seed the generator with N instead of the clock\n"
    "  kasettihuma --window [--seed N]     play in a window of its own\n"
    "  kasettihuma --headless --keys FILE [--seed N] [--screen OUT] [--cells OUT] [--png OUT]\n"
    "  kasettihuma --help | --version\n";

ParsedOptions ParseCommandLine(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    auto fail = [&](const std::string& what) {
        parsed.error = what;
        return parsed;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seed") {
            std::string text;
            if (!value(text)) return fail("--seed needs a number");
            std::uint32_t seed = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (text.empty() || ec != std::errc() || end != text.data() + text.size())
                return fail("--seed needs a number 0-4294967295, not '" + text + "'");
            o.seed = seed;
        } else if (a == "--keys" || a == "--screen" || a == "--cells" || a == "--png") {
            std::string& into = a == "--keys"     ? o.keys
                                : a == "--screen" ? o.screen
                                : a == "--cells"  ? o.cells
                                                  : o.png;
            if (!value(into) || into.empty()) return fail(a + " needs a file name");
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    if (o.help || o.version) return parsed;
    if (o.headless && o.keys.empty()) return fail("--headless needs --keys FILE");
    if (o.headless && o.window) return fail("--headless and --window exclude each other");
    if (!o.headless && (!o.keys.empty() || !o.screen.empty() || !o.cells.empty() || !o.png.empty()))
        return fail("--keys, --screen, --cells and --png belong to --headless");
    return parsed;
}

}  // namespace kh
