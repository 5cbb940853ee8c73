// How the language is chosen: the locale's variables and their order, the option, the
// language of the text files, and which text a format shows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DataLocation.h"
#include "console/Language.h"
#include "console/OldConsole.h"
#include "game/ResetProgram.h"

namespace kh {
namespace {

using Environment = std::map<std::string, std::string>;

std::string_view ChooseFrom(const Environment& env) {
    return LanguageFromLocale([&](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
}

TEST(LanguageChoice, TheLocaleVariablesInTheirOrder) {
    struct Case {
        Environment env;
        std::string_view want;
    };
    const Case cases[] = {
        {{}, "fi"},
        {{{"LANG", "en_US.UTF-8"}}, "en"},
        {{{"LANG", "fi_FI.UTF-8"}}, "fi"},
        {{{"LANG", "en"}}, "en"},
        {{{"LANG", "en_GB.ISO-8859-1@euro"}}, "en"},
        {{{"LANG", "EN_us"}}, "en"},
        // A region is kept when the build has the language with it, dropped when it has
        // only the language.
        {{{"LANG", "sv_FI.UTF-8"}}, "sv"},
        {{{"LANG", "sv_SE.UTF-8"}}, "sv"},
        {{{"LANGUAGE", "sv_FI:en"}}, "sv"},
        // A language we lack ("zxx", no linguistic content, which no build may have), or
        // none at all, is Finnish.
        {{{"LANG", "zxx_FI.UTF-8"}}, "fi"},
        {{{"LANG", "C"}}, "fi"},
        {{{"LANG", "POSIX"}}, "fi"},
        {{{"LANG", "C.UTF-8"}}, "fi"},
        {{{"LANG", "eng"}}, "fi"},
        {{{"LANG", "english"}}, "fi"},
        // LC_MESSAGES before LANG, LC_ALL before both; the first one set decides alone.
        {{{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "fi_FI.UTF-8"}}, "en"},
        {{{"LC_MESSAGES", "fi_FI.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "fi"},
        {{{"LC_MESSAGES", "zxx"}, {"LANG", "en_US.UTF-8"}}, "fi"},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "fi_FI.UTF-8"}, {"LANG", "fi_FI"}}, "en"},
        {{{"LC_ALL", "fi_FI.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "en_US"}}, "fi"},
        {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, "fi"},
        // Set but empty counts as not set.
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "en_US.UTF-8"}}, "en"},
        // LANGUAGE comes first and is a list: its first language we have decides.
        {{{"LANGUAGE", "en"}, {"LC_ALL", "fi_FI.UTF-8"}}, "en"},
        {{{"LANGUAGE", "fi"}, {"LC_ALL", "en_US.UTF-8"}}, "fi"},
        {{{"LANGUAGE", "zxx:en:fi"}, {"LANG", "fi_FI.UTF-8"}}, "en"},
        {{{"LANGUAGE", "zxx:fi:en"}, {"LANG", "en_US.UTF-8"}}, "fi"},
        {{{"LANGUAGE", "en_GB:en"}}, "en"},
        {{{"LANGUAGE", "::en"}}, "en"},
        // A list of languages we lack leaves the choice to the locale.
        {{{"LANGUAGE", "zxx:zxx_SE"}, {"LANG", "en_US.UTF-8"}}, "en"},
        {{{"LANGUAGE", "zxx:zxx_SE"}}, "fi"},
        {{{"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}}, "en"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
        EXPECT_EQ(ChooseFrom(c.env), c.want) << shown;
    }
}

TEST(LanguageChoice, OnlyCodesTheBuildHasAreSet) {
    const auto all = Languages();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0], "fi");
    EXPECT_NE(std::find(all.begin(), all.end(), "en"), all.end());

    ASSERT_TRUE(SetLanguage("en"));
    EXPECT_EQ(CurrentLanguage(), "en");
    for (const char* bad : {"zxx", "EN", "", "en_US", "english"}) {
        EXPECT_FALSE(SetLanguage(bad)) << bad;
        EXPECT_EQ(CurrentLanguage(), "en") << bad;
    }
    ASSERT_TRUE(SetLanguage("fi"));
    EXPECT_EQ(CurrentLanguage(), "fi");
}

TEST(LanguageChoice, TextFilesHaveTheLanguageInTheirName) {
    struct Case {
        const char* lang;
        const char* name;
        const char* want;
    };
    for (const Case& c :
         {Case{"fi", "KHUMA.DOC", "KHUMA.DOC"}, Case{"fi", "TARINA.TXT", "TARINA.TXT"},
          Case{"en", "KHUMA.DOC", "KHUMA.EN.DOC"}, Case{"en", "TARINA.TXT", "TARINA.EN.TXT"},
          Case{"en", "README", "README.EN"}, Case{"en", "A.B.C", "A.B.EN.C"}}) {
        ASSERT_TRUE(SetLanguage(c.lang));
        EXPECT_EQ(LocalisedFileName(c.name), c.want) << c.lang << " " << c.name;
    }
    SetLanguage("fi");
}

TEST(LanguageChoice, TheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string lang;  // what the options hold; empty for an error
    };
    const Case cases[] = {
        {{"--lang", "en"}, "en"},
        {{"--lang", "fi"}, "fi"},
        {{"--window", "--lang", "en"}, "en"},
        {{"--headless", "--keys", "k", "--lang", "en"}, "en"},
        {{"--seed", "3"}, ""},
        {{"--lang"}, ""},
        {{"--lang", "zxx"}, ""},
        {{"--lang", "EN"}, ""},
        {{"--lang", ""}, ""},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = ParseCommandLine(c.args);
        const bool wantsError = c.lang.empty() && c.args[0] == "--lang";
        EXPECT_EQ(!parsed.error.empty(), wantsError) << c.args.back() << ": " << parsed.error;
        if (!wantsError) {
            EXPECT_EQ(parsed.options.lang, c.lang) << c.args.back();
        }
    }
    // The refusal and the help name what the build has.
    std::string all;
    for (const std::string_view code : Languages())
        all += (all.empty() ? "" : ", ") + std::string(code);
    EXPECT_NE(ParseCommandLine({"--lang", "zxx"}).error.find(all), std::string::npos);
    EXPECT_NE(HelpText(RunFiles{}).find("Languages: " + all + " (--lang CODE)"), std::string::npos);
}

std::string FirstRow() {
    std::string row;
    for (int c = 0; c < kScreenColumns; ++c) row += static_cast<char>(ruutu[2 * c]);
    return row.substr(0, row.find_last_not_of(std::string(" \0", 2)) + 1);
}

TEST(LanguageChoice, AFormatShowsTheCurrentLanguage) {
    struct Case {
        const char* lang;
        std::string want;
    };
    for (const Case& c : {Case{"fi", "Oletko valmis?"},
                          Case{"en", "Ready? Press Space now, then at Start and again at End."}}) {
        ResetProgram();
        ASSERT_TRUE(SetLanguage(c.lang));
        cprintf("Oletko valmis?\n\r");
        EXPECT_EQ(FirstRow(), c.want) << c.lang;
    }
    // The conversions of the translation get the same values.
    ResetProgram();
    ASSERT_TRUE(SetLanguage("en"));
    cprintf("Montako kasettia ostat? (%iEc/kpl)\n\r", 27);
    EXPECT_EQ(FirstRow(), "How many cassettes do you buy? (27Ec each)");
    // A text no catalogue has, and one without words, stay as they are.
    ResetProgram();
    ASSERT_TRUE(SetLanguage("en"));
    cprintf("Ei käännöstä %i", 5);
    EXPECT_EQ(FirstRow(), cp437::FromUtf8("Ei käännöstä 5"));
    ResetProgram();
    ASSERT_TRUE(SetLanguage("en"));
    cprintf("%2i ──", 8);
    EXPECT_EQ(FirstRow(), cp437::FromUtf8(" 8 ──"));
    SetLanguage("fi");
    ResetProgram();
}

}  // namespace
}  // namespace kh
