// Whole runs: the headless runner speaks Finnish whatever the locale says, and English
// when asked, on the screen, on standard error and in the text files it shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "console/Language.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScreenCells.h"
#include "tests/support/TestPictures.h"

namespace kh::test {
namespace {

// Sets the locale's variables for one test (all four; an empty value is as good as unset)
// and puts the old values back.
class Locale {
  public:
    explicit Locale(const std::map<std::string, std::string>& values = {{"LANGUAGE", "en"},
                                                                        {"LC_ALL", "en_US.UTF-8"},
                                                                        {"LC_MESSAGES", "en_US"},
                                                                        {"LANG", "en_US.UTF-8"}}) {
        for (const char* name : kNames) {
            const char* old = std::getenv(name);
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            const auto it = values.find(name);
            setenv(name, it == values.end() ? "" : it->second.c_str(), 1);
        }
    }
    ~Locale() {
        for (const auto& [name, old] : saved_) {
            if (old)
                setenv(name, old->c_str(), 1);
            else
                unsetenv(name);
        }
    }
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;

  private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(LanguageRun, HeadlessIgnoresTheLocaleAndFollowsTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* offer;
    };
    const Locale english;
    for (const Case& c : {Case{{}, "Haluatko peliohjeet? (n/y)"},
                          Case{{"--lang", "fi"}, "Haluatko peliohjeet? (n/y)"},
                          Case{{"--lang", "en"}, "Do you want the instructions? (n/y)"}}) {
        ScratchDir dir;
        WriteTestPictures(dir);
        const RunResult r = RunProgram(dir, "", c.args);
        EXPECT_EQ(r.status, 3) << r.err;
        EXPECT_EQ(Cells(r, 4), Padded(c.offer)) << c.offer;
        EXPECT_EQ(Cells(r, 5), Padded("==>")) << c.offer;
    }
}

TEST(LanguageRun, AMissingPictureIsToldInTheLanguage) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Locale english;
    for (const Case& c : {Case{{}, "\n\rFile GFX.PZX puuttuu.\n\r"},
                          Case{{"--lang", "en"}, "\n\rFile GFX.PZX is missing.\n\r"}}) {
        ScratchDir dir;
        const RunResult r = RunProgram(dir, "", c.args);
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
    }
}

// The terminal and the window read the locale. Both say a missing picture before they
// open anything, so no terminal or display is needed to hear which language they chose.
TEST(LanguageRun, TheTerminalAndTheWindowFollowTheLocale) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> args;
        bool english;
    };
    const Case cases[] = {
        {{{"LANG", "en_US.UTF-8"}}, {}, true},
        {{{"LANG", "fi_FI.UTF-8"}}, {}, false},
        {{}, {}, false},
        {{{"LANG", "zxx_FI.UTF-8"}}, {}, false},
        {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, {}, false},
        {{{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "fi_FI.UTF-8"}}, {}, true},
        {{{"LANGUAGE", "zxx:en"}, {"LANG", "fi_FI.UTF-8"}}, {}, true},
        {{{"LANG", "en_US.UTF-8"}}, {"--lang", "fi"}, false},
        {{{"LANG", "fi_FI.UTF-8"}}, {"--lang", "en"}, true},
    };
    for (const Case& c : cases) {
        const Locale locale(c.env);
        for (const char* frontend : {"", "--window"}) {
            std::vector<std::string> args = c.args;
            if (*frontend) args.push_back(frontend);
            std::string what = frontend;
            for (const auto& [k, v] : c.env) what += " " + k + "=" + v;
            for (const auto& a : c.args) what += " " + a;
            ScratchDir dir;
            const RunResult r = RunWithArgs(dir, args);
            EXPECT_NE(r.status, 0) << what;
            const std::string want =
                c.english ? "\n\rFile GFX.PZX is missing.\n\r" : "\n\rFile GFX.PZX puuttuu.\n\r";
            EXPECT_EQ(r.err.substr(0, want.size()), want) << what;
        }
    }
}

// Every language of the build shows its own instructions and story, or the Finnish ones
// when it has none of its own.
TEST(LanguageRun, TheTextFilesOfTheLanguageAreShown) {
    for (const std::string_view code : Languages()) {
        for (const bool own : {true, false}) {
            const std::string lang(code);
            ASSERT_TRUE(SetLanguage(lang));
            const std::string instructions = LocalisedFileName("KHUMA.DOC");
            const std::string story = LocalisedFileName("TARINA.TXT");
            SetLanguage("fi");
            ScratchDir dir;
            WriteTestPictures(dir);
            dir.Write("KHUMA.DOC", "ohjeet\r\n");
            dir.Write("TARINA.TXT", "tarina\r\n");
            if (own && lang != "fi") {
                dir.Write(instructions, "instructions " + lang + "\r\n");
                dir.Write(story, "story " + lang + "\r\n");
            }
            const RunResult r = RunProgram(dir, "key y\nkey y\n", {"--lang", lang});
            EXPECT_EQ(r.status, 3) << r.err;
            const bool finnish = !own || lang == "fi";
            EXPECT_EQ(Cells(r, 6), Padded(finnish ? "ohjeet" : "instructions " + lang)) << lang;
            EXPECT_EQ(Cells(r, 10), Padded(finnish ? "tarina" : "story " + lang)) << lang;
        }
    }
}

}  // namespace
}  // namespace kh::test
