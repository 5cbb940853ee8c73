// The command line: what is accepted, and the errors that stop a run.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DataLocation.h"
#include "app/FitColumns.h"

namespace kh {
namespace {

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
    EXPECT_GT(count, 30);
    const auto words = [](const std::string& text) {
        std::istringstream in(text);
        std::vector<std::string> all;
        for (std::string w; in >> w;) all.push_back(w);
        return all;
    };
    EXPECT_EQ(words(help), words(std::string(kUsage) + help.substr(help.find("\n\n"))));
}

// Text too wide gives its last words to the line that carries it on, or to a new one, at the
// column the text hangs from.
TEST(CommandLine, FitColumnsBreaksAtTheHang) {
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
        if (parsed.error.empty() && !parsed.options.help) {
            EXPECT_TRUE(parsed.options.window) << c.args[0];
        }
    }
}

}  // namespace
}  // namespace kh
