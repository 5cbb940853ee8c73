// Key scripts and the command line: what is accepted, and the errors that stop a run.
#include "frontends/keyscript/KeyScript.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"
#include "app/DataLocation.h"
#include "app/FitColumns.h"
#include "common/ProgramExit.h"
#include "frontends/headless/HeadlessFrontend.h"

namespace kh {
namespace {

TEST(KeyScript, ItemsBecomeCodesWithWaits) {
    // Waits add up until a key takes them: 300 goes to enter, and 10 + 5 = 15 to the '2' that
    // opens the typed text, whose other characters follow without a wait. The carriage return
    // before the line end is dropped but the space in front of it is typed, hence the ' ' after
    // 148 below.
    const auto r = ParseKeyScript(
        "# comment\n\nseed 42\nkey 5\nwait 300\nkey enter\nkey esc\nkey backspace\n"
        "key tab\nkey space\nkey a\nkey ä\nwait 10\nwait 5\ntype 2ö \r\nkey 0\nkey 59\n");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.script.seed, 42u);
    // Pairs of key code and wait in ms. A number after key is the code itself, so key 5 gives 5,
    // while the typed 2 gives the character '2'. The letters ä and ö become their single code page
    // 437 bytes, 132 and 148.
    const std::vector<std::pair<int, unsigned>> want = {
        {5, 0},   {13, 300}, {27, 0},  {8, 0},   {9, 0}, {32, 0}, {'a', 0},
        {132, 0}, {'2', 15}, {148, 0}, {' ', 0}, {0, 0}, {59, 0}};
    // A wrong count must end the test here, because the loop indexes the keys by the length of
    // want.
    ASSERT_EQ(r.script.keys.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(r.script.keys[i].code, want[i].first) << i;
        EXPECT_EQ(r.script.keys[i].waitMs, want[i].second) << i;
    }
}

TEST(KeyScript, ErrorsNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"key 256\n", "line 1: "},
        {"key ab\n", "line 1: "},
        {"key\n", "line 1: "},
        {"\nwait soon\n", "line 2: "},
        {"key a\nseed 1\n", "line 2: "},
        {"seed -1\n", "line 1: "},
        {"seed 4294967296\n", "line 1: "},
        {"# ok\npress a\n", "line 2: "},
        {"type €\n", "line 1: "},
    };
    for (const auto& [text, prefix] : cases) {
        const auto r = ParseKeyScript(text);
        // Searching backwards from position 0 can match only at the start, so the result is 0 just
        // when the error begins with the prefix. An empty error fails too.
        EXPECT_EQ(r.error.rfind(prefix, 0), 0u) << text << " -> " << r.error;
    }
}

// Bounds: a line has at most 4096 bytes, the waits before one key must fit in 32 bits, and
// a bad line is quoted in part only.
TEST(KeyScript, BoundsOfLinesWaitsAndQuotes) {
    const std::string longWait = "wait 86400000\n";
    std::string fits;
    for (int k = 0; k < 49; ++k) fits += longWait;  // 4,233,600,000 ms
    // 4,233,600,000 + 61,367,295 = 4,294,967,295, the largest 32-bit value, still passes. The
    // second batch of 49 waits shows that the sum starts again after key a: carried over, it would
    // be refused.
    const auto ok = ParseKeyScript(fits + "wait 61367295\nkey a\n" + fits + "key b\n");
    ASSERT_EQ(ok.error, "");
    EXPECT_EQ(ok.script.keys.at(0).waitMs, 4294967295u);
    EXPECT_EQ(ok.script.keys.at(1).waitMs, 4233600000u);

    struct Case {
        std::string text;
        std::string error;
    };
    // The overflow is reported at the wait that causes it, the 50th line, not at the key. Line
    // length leaves out the line end: 2 + 4094 = 4096 bytes pass, 4097 do not. A quote of 40 bytes
    // appears whole and one of 41 is cut and dotted. After 39 k's the two-byte ä would take bytes
    // 40 and 41, so the cut falls back to 39.
    const Case cases[] = {
        {fits + "wait 61367296\nkey a\n",
         "line 50: the waits before a key add up to more than 4294967295 ms"},
        {"# " + std::string(4094, 'c') + "\n", ""},
        {"# " + std::string(4095, 'c') + "\n", "line 1: longer than 4096 bytes"},
        {"type " + std::string(5000, 'x') + "\n", "line 1: longer than 4096 bytes"},
        {"key " + std::string(41, 'k') + "\n",
         "line 1: not a key: '" + std::string(40, 'k') + "...'"},
        {"key " + std::string(40, 'k') + "\n", "line 1: not a key: '" + std::string(40, 'k') + "'"},
        // Cut where a character starts, not inside it.
        {"key " + std::string(39, 'k') + "\u00e4\u00e4\n",
         "line 1: not a key: '" + std::string(39, 'k') + "...'"},
        {std::string(100, 'z') + " 1\n", "line 1: unknown item '" + std::string(40, 'z') + "...'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseKeyScript(c.text).error, c.error) << c.text.substr(0, 60);
}

TEST(HeadlessClock, KeysArriveAfterTheirWaitFromThePreviousRead) {
    // Waits run from the moment the previous key was read, not from when it arrived: a is due at
    // 100 but read at 120, so c is due at 120 + 50 = 170, not 150.
    headless::HeadlessFrontend f(ParseKeyScript("wait 100\nkey a\nkey b\nwait 50\nkey c\n").script);
    EXPECT_FALSE(f.KeyWaiting());
    f.Wait(99);
    EXPECT_FALSE(f.KeyWaiting());
    f.Wait(1);
    EXPECT_TRUE(f.KeyWaiting());
    f.Wait(20);
    EXPECT_EQ(f.TakeKey(), 'a');  // read at 120
    EXPECT_TRUE(f.KeyWaiting());  // b arrives the moment a is read
    EXPECT_EQ(f.TakeKey(), 'b');
    EXPECT_EQ(f.Now(), 120u);
    EXPECT_EQ(f.TakeKey(), 'c');  // a blocking read moves the clock to the arrival
    EXPECT_EQ(f.Now(), 170u);
    // Caught by hand because the exit status is checked as well as the type of the exception.
    try {
        f.TakeKey();
        FAIL() << "a blocking read with no key left must stop the run";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, headless::kOutOfKeysStatus);
    }
}

TEST(HeadlessClock, PollingStopsAfterTenIdleSecondsOrWhenSpinning) {
    headless::HeadlessFrontend idle(ParseKeyScript("").script);
    idle.Wait(9999);
    EXPECT_FALSE(idle.KeyWaiting());
    // This wait completes the ten seconds and still returns; the key test after it is what throws.
    idle.Wait(1);
    EXPECT_THROW(idle.KeyWaiting(), ProgramExit);

    // A new front-end, so the idle time above does not count. The loop has no way out but the
    // exception: spinning that went unnoticed would hang the test.
    headless::HeadlessFrontend spinning(ParseKeyScript("").script);
    EXPECT_THROW(
        {
            for (;;) spinning.KeyWaiting();
        },
        ProgramExit);

    // Spinning towards a key that is due later sees it when it arrives.
    headless::HeadlessFrontend waiting(ParseKeyScript("wait 5000\nkey x\n").script);
    // Nothing here calls Wait, so the repeated key tests must move the clock themselves, and bring
    // it to the arrival time without passing it.
    while (!waiting.KeyWaiting()) {
    }
    EXPECT_EQ(waiting.Now(), 5000u);
}

TEST(HeadlessClock, AStopEndsTheRunWhereItArrives) {
    struct Case {
        const char* what;
        void (*run)(headless::HeadlessFrontend&);
        std::uint64_t stoppedAt;
    };
    const Case cases[] = {
        {"inside a pause",
         [](headless::HeadlessFrontend& f) {
             // Fifty steps of 20 ms reach the stop at 1000 exactly, and the exception comes out of
             // Wait.
             for (;;) f.Wait(20);
         },
         1000},
        {"spinning on the key test",
         [](headless::HeadlessFrontend& f) {
             for (;;) f.KeyWaiting();
         },
         1000},
        {"at a blocking read", [](headless::HeadlessFrontend& f) { f.TakeKey(); }, 1000},
    };
    for (const Case& c : cases) {
        // Declared outside the try so that the handler can still read the clock. The key behind
        // the stop must not be delivered: the blocking read ends at 1000 instead of returning it.
        headless::HeadlessFrontend f(ParseKeyScript("wait 1000\nstop\nkey a\n").script);
        try {
            c.run(f);
            ADD_FAILURE() << c.what << ": the run went on";
        } catch (const ProgramExit& e) {
            EXPECT_EQ(e.status, headless::kOutOfKeysStatus) << c.what;
            EXPECT_EQ(f.Now(), c.stoppedAt) << c.what;
        }
    }
    // Keys before the stop are delivered as usual.
    headless::HeadlessFrontend f(ParseKeyScript("key a\nwait 50\nstop\n").script);
    // The key has no wait and is read at 0, so the stop is due at 50: 49 ms pass, and one more
    // throws.
    EXPECT_EQ(f.TakeKey(), 'a');
    f.Wait(49);
    EXPECT_THROW(f.Wait(1), ProgramExit);
    EXPECT_NE(ParseKeyScript("stop now\n").error, "");
}

TEST(CommandLine, OptionsAndErrors) {
    auto ok = ParseCommandLine(
        {"--headless", "--keys", "k", "--seed", "7", "--screen", "s", "--cells", "c"});
    ASSERT_EQ(ok.error, "");
    EXPECT_TRUE(ok.options.headless);
    EXPECT_EQ(ok.options.seed, 7u);
    EXPECT_EQ(ok.options.screen, "s");
    EXPECT_EQ(ok.options.cells, "c");
    const auto places = ParseCommandLine({"--data-dir", "d", "--scores", "s"});
    EXPECT_EQ(places.error, "");
    EXPECT_EQ(places.options.dataDir, "d");
    EXPECT_EQ(places.options.scores, "s");

    // Besides unknown options, missing or empty values and seeds outside 32 unsigned bits, this
    // holds --headless and --keys each given without the other.
    const std::vector<std::vector<std::string>> bad = {
        {"--frobnicate"},         {"--seed"},         {"--seed", "x"}, {"--seed", "-3"},
        {"--seed", "4294967296"}, {"--headless"},     {"--keys", "k"}, {"--headless", "--keys"},
        {"--data-dir"},           {"--data-dir", ""}, {"--scores"},    {"--scores", ""}};
    for (const auto& args : bad) EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
    EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
}

// Help reads in the terminal the game needs: no line wider than 80 columns, and every word of
// it still there in its order.
TEST(CommandLine, HelpFitsEightyColumns) {
    RunFiles files;
    files.dataDir = "/usr/share/games/kasettihuma";
    files.scoreFile = "/home/player/.local/share/kasettihuma/SCORES.DAT";
    const std::string help = HelpText(files);
    std::istringstream lines(help);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 80u) << line;
        ++count;
    }
    // Keeps the width check from passing on an empty or cut-off text.
    EXPECT_GT(count, 30);
    const auto words = [](const std::string& text) {
        std::istringstream in(text);
        std::vector<std::string> all;
        for (std::string w; in >> w;) all.push_back(w);
        return all;
    };
    // Splitting at white space hides moved line breaks, so only lost, added or reordered words
    // differ. The part from the first blank line on is taken from help itself, so kUsage is
    // compared with the words before it.
    EXPECT_EQ(words(help), words(std::string(kUsage) + help.substr(help.find("\n\n"))));
}

// Text too wide gives its last words to the line that carries it on, or to a new one, at the
// column the text hangs from.
TEST(CommandLine, FitColumnsBreaksAtTheHang) {
    // At 16 columns, "  cmd   words here" would need 18, so the text breaks after words and goes
    // on at column 8, where words began; "here now" then ends exactly at 16. With "more" already
    // hanging there, the carried words come first and push it to a line of its own. A single word
    // that is too wide stays whole.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"one two three four\nfive\n", "one two three\nfour five\n"},
        {"  cmd   words here now\n", "  cmd   words\n        here now\n"},
        {"  cmd   words here now\n        more\n",
         "  cmd   words\n        here now\n        more\n"},
        {"  indented text here\nnext\n", "  indented text\n      here\nnext\n"},
        {"an-unbreakable-word-x\n", "an-unbreakable-word-x\n"},
        {"short\n\nlines\n", "short\n\nlines\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(FitColumns(c.in, 16), c.out) << c.in;
}

// The window is a visible front-end: it takes a seed, a recording and a replay, but none of the
// headless run's options. Help and version answer whatever else is given.
TEST(CommandLine, WindowAndWhatItExcludes) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // "" when the line is good
    };
    // The two front-ends exclude each other in either order, yet --help beside both is accepted.
    const Case cases[] = {
        {{"--window"}, ""},
        {{"--window", "--seed", "5", "--lang", "en"}, ""},
        {{"--window", "--record", "r"}, ""},
        {{"--window", "--replay", "r", "--speed", "0"}, ""},
        {{"--headless", "--window", "--help"}, ""},
        {{"--window", "--headless", "--keys", "k"}, "--headless and --window exclude each other"},
        {{"--headless", "--keys", "k", "--window"}, "--headless and --window exclude each other"},
        {{"--window", "--keys", "k"}, "--keys, --screen, --cells and --png belong to --headless"},
        {{"--window", "--png", "p"}, "--keys, --screen, --cells and --png belong to --headless"},
        {{"--window", "--replay", "r", "--seed", "1"},
         "--replay takes its seed from the recording and writes nothing"},
        {{"--window", "--speed", "2"}, "--speed belongs to --replay"},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = ParseCommandLine(c.args);
        EXPECT_EQ(parsed.error, c.error) << c.args.size() << " words from " << c.args[0];
        // Refused lines and the help line are left out, since only an accepted run has to have
        // chosen the window.
        if (parsed.error.empty() && !parsed.options.help) {
            EXPECT_TRUE(parsed.options.window) << c.args[0];
        }
    }
}

}  // namespace
}  // namespace kh
