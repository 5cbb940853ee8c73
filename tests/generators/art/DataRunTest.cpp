// Whole runs of the real program with the data files the build made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/Format.h"
#include "console/Language.h"
#include "console/cp437.h"
#include "tests/generators/art/DataFiles.h"
#include "tests/support/RunProgram.h"

namespace kh::test {
namespace {

std::string RightTrimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The lines of a UTF-8 source text.
std::vector<std::string> SourceLines(const std::string& name) {
    std::vector<std::string> lines;
    const std::string text = TextSource(name);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

class WithData : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"GFX.PZX", "GFX2.PZX"}) dir_.Write(name, DataFile(name));
        for (const std::string& name : TextFileNames()) dir_.Write(name, DataFile(name));
    }
    ScratchDir dir_;
};

// Each page of a text fills the 80 x 25 screen exactly: its 24 lines, then the prompt.
void ExpectPagesFillTheScreen(const ScratchDir& dir, const std::string& offerKeys,
                              const std::string& source, const std::string& lang = "fi",
                              const std::string& prompt = "---Paina nappia---") {
    const std::vector<std::string> lines = SourceLines(source);
    const std::size_t fullPages = lines.size() / 24;
    ASSERT_GT(fullPages, 0u);
    for (std::size_t page = 0; page < fullPages; ++page) {
        SCOPED_TRACE(source + " page " + std::to_string(page + 1));
        std::string keys = offerKeys;
        for (std::size_t k = 0; k < page; ++k) keys += "key space\n";
        const RunResult r = RunProgram(dir, keys, {"--lang", lang});
        ASSERT_EQ(r.status, 3) << r.err;  // stopped at the pager's prompt
        for (int row = 0; row < 24; ++row)
            EXPECT_EQ(RightTrimmed(r.Row(row)), lines[page * 24 + row]) << "row " << row;
        EXPECT_EQ(RightTrimmed(r.Row(24)), prompt);
    }
}

TEST_F(WithData, InstructionPagesFillTheScreen) {
    ExpectPagesFillTheScreen(dir_, "key y\n", "KHUMA.DOC.utf8");
}

TEST_F(WithData, StoryPagesFillTheScreen) {
    ExpectPagesFillTheScreen(dir_, "key n\nkey y\n", "TARINA.TXT.utf8");
}

TEST_F(WithData, TranslatedPagesFillTheScreen) {
    for (const std::string& name : TextFileNames(false)) {
        const std::string lang = LanguageOfTextFile(name);
        ASSERT_TRUE(SetLanguage(lang));
        const Format<> prompt("\n\r---Paina nappia---");
        const std::string shown(prompt.text().substr(2));
        SetLanguage("fi");
        ExpectPagesFillTheScreen(dir_, name.starts_with("KHUMA") ? "key y\n" : "key n\nkey y\n",
                                 name + ".utf8", lang, shown);
    }
}

// From the offers through the score screen, title and intro, two episodes without cola (the
// fans leave, which ends the game), the score screen again and the exit.
TEST_F(WithData, PlaysFromStartUpToExit) {
    const std::string script =
        "seed 1\n"
        "key y\n"
        "key space\nkey space\nkey space\nkey space\nkey space\n"  // the five pages
        "key y\n"
        "key space\n"             // the story's second page is its last
        "key space\n"             // the key after the story
        "key space\n"             // score screen
        "wait 3000\nkey space\n"  // stops the title or the intro
        "wait 500\n"
        // Episode 1: buy nothing, no cola: two of the three fans leave.
        "key enter\nkey enter\nkey space\n"
        "key space\n"             // ready to record
        "wait 3000\nkey enter\n"  // after the recording: sell nothing
        "key n\n"                 // no chart
        // Episode 2: the last fan leaves, the game ends.
        "key enter\nkey enter\nkey space\n"
        "key enter\n"  // sell nothing
        "key n\n"
        "wait 2000\nkey space\n"  // after the verdict
        "key n\n";                // no new game
    const RunResult r = RunProgram(dir_, script);
    ASSERT_EQ(r.status, 0) << r.err << r.screen;
    EXPECT_NE(r.screen.find("Kiitoksija vaan kovasti"), std::string::npos) << r.screen;
    // The game ended early, so the list it saved is still the default one.
    const std::string scores = dir_.Read("SCORES.DAT");
    ASSERT_EQ(scores.size(), 240u);
    for (int k = 0; k < 10; ++k)
        EXPECT_STREQ(scores.c_str() + 24 * k, " - Ei Yksikään -"_cp) << "entry " << k + 1;
}

}  // namespace
}  // namespace kh::test
