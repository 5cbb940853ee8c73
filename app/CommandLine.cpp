/*
 * Turns the program's arguments into Options or a one-line error, and puts together the --help
 * text. ParseCommandLine walks the arguments once, stops at the first one it cannot take, and then
 * checks the combinations, where the order of the options no longer matters. HelpText works from a
 * RunFiles that LocateRunFiles has filled, even one whose lookup failed, and sets this run's paths
 * between fixed paragraphs folded by FitColumns. Both hand back values and leave printing and
 * exiting to the caller.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "app/DataLocation.h"
#include "app/FitColumns.h"
#include "console/Language.h"
#include "frontends/record/ReplaySpeed.h"

namespace kh {

const char* const kUsage =
    "usage:\n"
    "  kasettihuma                         play in this terminal\n"
    "  kasettihuma --seed N                seed the generator with N instead of the clock\n"
    "  kasettihuma --window [--seed N]     play in a window of its own\n"
    "  kasettihuma --headless --keys FILE [--seed N] [--screen OUT] [--cells OUT] [--png OUT]\n"
    "  kasettihuma [--window] [--headless ...] --record FILE\n"
    "                                      write the game as played to FILE (a file replaced\n"
    "                                      at once; not a FIFO, a device or the score list)\n"
    "  kasettihuma [--window] --replay FILE [--speed X]\n"
    "                                      play a recording back at its pace (X from 1/16\n"
    "                                      to 64, 2 twice as fast; 0 without pauses); Space\n"
    "                                      pauses, + and - change the speed, q or Esc stops\n"
    "  kasettihuma --help | --version\n"
    "each way to play also takes --data-dir DIR (where the data files are) and --scores FILE\n"
    "(the score list's file), and --lang CODE, the language of the game's texts\n";

const char* const kVersion = KH_VERSION;

namespace {

// What + and - reach during the replay, as a decimal or a fraction such as 1/16.
std::optional<double> ParseSpeed(const std::string& text) {
    // Takes the whole piece or nothing: from_chars stops at the first character it cannot use, so
    // "2x" leaves `end` at the x and is refused. It skips no leading space and ignores the locale,
    // so the decimal sign is a point everywhere.
    const auto number = [](std::string_view s) -> std::optional<double> {
        double value = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
        return value;
    };
    const std::size_t slash = text.find('/');
    std::optional<double> speed = number(std::string_view(text).substr(0, slash));
    if (speed && slash != std::string::npos) {
        const std::optional<double> below = number(std::string_view(text).substr(slash + 1));
        // 1/16 gives 0.0625. A zero or negative divisor is refused before the division, and so is
        // a second slash: in "1/2/4" the part below is "2/4", which does not parse whole.
        speed = below && *below > 0 ? std::optional<double>(*speed / *below) : std::nullopt;
    }
    // The quotient is what has to be in range, so 200/100 passes as 2. Zero is let in by itself,
    // as it means no pauses. Negating "in range" also refuses a NaN, which compares false with
    // both limits.
    if (!speed || !(*speed == 0 || (*speed >= kSlowestSpeed && *speed <= kFastestSpeed)))
        return std::nullopt;
    return speed;
}

}  // namespace

// `args` must not hold the program's name, since its first element is already read as an option.
// An option given twice keeps its last value. After an error the options read so far are still in
// the result, so look at `error` first.
ParsedOptions ParseCommandLine(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    // Options::speed starts at 1, so its value cannot tell "--speed 1" from no --speed at all,
    // which the check against --replay has to know.
    bool speedGiven = false;
    auto fail = [&](const std::string& what) {
        parsed.error = what;
        return parsed;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Bound to the element, not to `i`: it still names the option after value() has moved `i`
        // on, and the messages below rely on that.
        const std::string& a = args[i];
        // Moves `i` on to the value, so the loop does not read it as an option too. Whatever comes
        // next is taken, dashes or not: "--seed --window" hands "--window" to the number check,
        // which refuses it.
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
            // An unsigned target takes no minus sign, and 4294967296 reports out of range instead
            // of wrapping to 0, so both end in the message below.
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (text.empty() || ec != std::errc() || end != text.data() + text.size())
                return fail("--seed needs a number 0-4294967295, not '" + text + "'");
            o.seed = seed;
        } else if (a == "--data-dir" || a == "--scores") {
            std::string& into = a == "--data-dir" ? o.dataDir : o.scores;
            // An empty name is refused because an empty string in Options means the option was not
            // given. Whether the folder or file can be used is left to LocateRunFiles.
            if (!value(into) || into.empty())
                return fail(a + (a == "--data-dir" ? " needs a directory" : " needs a file name"));
        } else if (a == "--lang") {
            if (!value(o.lang)) return fail("--lang needs a language code");
            const auto known = Languages();
            if (std::find(known.begin(), known.end(), o.lang) == known.end()) {
                std::string list;
                for (std::string_view code : known)
                    list += (list.empty() ? "" : ", ") + std::string(code);
                return fail("--lang knows " + list + ", not '" + o.lang + "'");
            }
        } else if (a == "--speed") {
            std::string text;
            if (!value(text)) return fail("--speed needs a number");
            const std::optional<double> speed = ParseSpeed(text);
            if (!speed)
                return fail(
                    "--speed needs 0 (as fast as it can draw) or 1/16-64 (0.0625-64), "
                    "not '" +
                    text + "'");
            o.speed = *speed;
            speedGiven = true;
        } else if (a == "--keys" || a == "--screen" || a == "--cells" || a == "--png" ||
                   a == "--record" || a == "--replay") {
            // The last arm has no test of its own: a name added to the condition above but not
            // here would be stored as the replay file.
            std::string& into = a == "--keys"     ? o.keys
                                : a == "--screen" ? o.screen
                                : a == "--cells"  ? o.cells
                                : a == "--png"    ? o.png
                                : a == "--record" ? o.record
                                                  : o.replay;
            if (!value(into) || into.empty()) return fail(a + " needs a file name");
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // Help and version skip the combination checks, so "--help --speed 2" is accepted; a fault in
    // a single option, as in "--help --bogus", has already returned from the loop.
    if (o.help || o.version) return parsed;
    if (o.headless && o.keys.empty()) return fail("--headless needs --keys FILE");
    if (o.headless && o.window) return fail("--headless and --window exclude each other");
    if (!o.headless && (!o.keys.empty() || !o.screen.empty() || !o.cells.empty() || !o.png.empty()))
        return fail("--keys, --screen, --cells and --png belong to --headless");
    if (!o.replay.empty() && o.headless)
        return fail("--replay plays on a visible front-end; --headless --keys verifies");
    // The seed is an optional, so "--seed 0" counts as given here.
    if (!o.replay.empty() && (!o.record.empty() || o.seed))
        return fail("--replay takes its seed from the recording and writes nothing");
    if (speedGiven && o.replay.empty()) return fail("--speed belongs to --replay");
    return parsed;
}

namespace {
// The narrowest terminal the game plays in.
constexpr std::size_t kHelpColumns = 80;
}  // namespace

std::string HelpText(const RunFiles& files) {
    std::string languages;
    for (std::string_view code : Languages())
        languages += (languages.empty() ? "" : ", ") + std::string(code);
    std::string data;
    if (!files.dataDir.empty()) {
        data = "  this run reads them from " + files.dataDir + "\n";
    } else {
        data = "  this run finds none:";
        for (const Place& p : files.lookedIn) data += "\n    " + p.path + " (" + p.what + ")";
        data += "\n";
    }
    // A score file beside data in the current directory is a bare name, so the folder is put in
    // front of it. With data but no score file, the reason is in `error` for a bad --scores, in
    // `noScores` for want of a home folder. Without data nothing is said here.
    std::string scores;
    if (!files.scoreFile.empty())
        scores = "  this run keeps it in " +
                 (files.dataInCurrentDir && files.scoreFile == kScoreFileName
                      ? files.dataDir + "/" + files.scoreFile
                      : files.scoreFile) +
                 "\n";
    else if (!files.dataDir.empty())
        scores =
            "  this run has none: " + (files.error.empty() ? files.noScores : files.error) + "\n";
    const std::string about =
        std::string(kUsage) +
        "\n"
        "Data files (GFX.PZX, GFX2.PZX, KHUMA.DOC, TARINA.TXT): in --data-dir DIR when given,\n"
        "else in the current directory when it holds them, else in the installed folder.\n";
    const std::string list =
        "\n"
        "Score list: SCORES.DAT beside the data when they came from the current directory,\n"
        "else $XDG_DATA_HOME/kasettihuma/SCORES.DAT (~/.local/share/kasettihuma/SCORES.DAT\n"
        "without it); --scores FILE chooses another. A headless run uses it as any run does, "
        "but\n"
        "checking a recording (a key script with a scores line) reads and writes no list\n"
        "unless --scores FILE is given.\n";
    // The exit statuses are plain text, to be kept in step with the code by hand. The last three
    // are 128 plus the signal's number: 1 for SIGHUP, 2 for Ctrl-C, 15 for SIGTERM.
    const std::string rest =
        "\nLanguages: " + languages +
        " (--lang CODE). Without --lang the terminal and the window speak the first\n"
        "language of LANGUAGE (a list) the game has, else that of the first of LC_ALL,\n"
        "LC_MESSAGES, LANG that is set if the game has it, else Finnish; headless runs speak\n"
        "Finnish.\n"
        "\n"
        "Keys: y answers yes to an (n/y) question, any other key no; digits, Backspace and\n"
        "Enter fill in a number; at a pause any key carries on, and at the recording each\n"
        "press sets a mark. In the window Alt+Enter or F11 switches full screen. During\n"
        "--replay the keys do not play: Space pauses, + and - change the speed, q or Esc\n"
        "stops.\n"
        "\n"
        "Recordings: a check replays at most 24 hours of the game's time (the waits, and the\n"
        "key tests at a millisecond each); a recording that holds more is refused. One cut\n"
        "inside a line (a kill, a full disk) plays up to the read before and says so.\n"
        "\n"
        "Exit status: 0 the game ended (the window closed too); 1 a data file is missing or\n"
        "unusable, or no place for the files was found; 2 a wrong option, no terminal, no\n"
        "display, a bad key script or screen files that cannot be written; 3 a headless run\n"
        "needed a key its script does not give; 4 a replay or a headless run of a recording\n"
        "drifted from one of its checks, or holds more after the game's last read; 129,\n"
        "130, 143 after SIGHUP, Ctrl-C, SIGTERM\n"
        "(the score list is kept).\n"
        "\n"
        "The key-script format of headless runs, and all of this: man 6 kasettihuma\n";
    // The run's own paths stand as they are, whole on their lines, to be copied.
    return FitColumns(about, kHelpColumns) + data + FitColumns(list, kHelpColumns) + scores +
           FitColumns(rest, kHelpColumns);
}

}  // namespace kh
