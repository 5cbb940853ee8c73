// The two text files: code page 437 with CR LF, lines that fit, pages that fit the pager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"
#include "tests/generators/art/DataFiles.h"

namespace kh::test {
namespace {

constexpr int kPageLines = 24;  // the pager stops after every 24 line ends

// The lines of a CR LF file; false when any line end is not CR LF or the last one is missing.
bool SplitCrLf(const std::string& bytes, std::vector<std::string>& lines) {
    lines.clear();
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) return false;
        const std::string line = bytes.substr(start, end - start);
        if (line.find_first_of("\r\n") != std::string::npos) return false;
        lines.push_back(line);
        start = end + 2;
    }
    return true;
}

std::vector<std::string> Lines(const std::string& name) {
    std::vector<std::string> lines;
    EXPECT_TRUE(SplitCrLf(DataFile(name), lines)) << name << " has a line end other than CR LF";
    return lines;
}

class TextFile : public ::testing::TestWithParam<std::string> {};

TEST_P(TextFile, IsTheSourceInCodePage437WithCrLf) {
    const std::string bytes = DataFile(GetParam());
    std::string back;
    for (unsigned char c : bytes) {
        if (c == '\r') continue;
        back += c == '\n' ? std::string("\n") : cp437::ToUtf8(c);
    }
    EXPECT_EQ(back, TextSource(GetParam() + ".utf8"));
    EXPECT_GT(bytes.size(), 1000u);
}

// The console moves to the next row as soon as the 80th column is written, so a line of 80
// would take two rows and push the page off the screen: 79 is the widest that fits.
TEST_P(TextFile, LinesFitTheScreenAndHoldOnlyPrintableCharacters) {
    const std::vector<std::string> lines = Lines(GetParam());
    ASSERT_FALSE(lines.empty());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_LE(lines[i].size(), 79u);
        for (unsigned char c : lines[i]) EXPECT_GE(c, 32) << "control code " << int(c);
    }
}

TEST_P(TextFile, PagesBreakBetweenParagraphsNotInsideHeadings) {
    const std::vector<std::string> lines = Lines(GetParam());
    const auto underline = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of(" -=") == std::string::npos &&
               s.find_first_of("-=") != std::string::npos;
    };
    for (std::size_t start = kPageLines; start < lines.size(); start += kPageLines) {
        SCOPED_TRACE("page starting at line " + std::to_string(start + 1));
        EXPECT_FALSE(lines[start].empty()) << "a page begins with an empty line";
        EXPECT_FALSE(underline(lines[start])) << "a heading is cut from its underline";
    }
    // A heading, its underline and at least one line of its text share a page.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (underline(lines[i + 1]) && !underline(lines[i])) {
            SCOPED_TRACE("heading at line " + std::to_string(i + 1));
            EXPECT_LT(i % kPageLines, static_cast<std::size_t>(kPageLines - 2));
        }
}

INSTANTIATE_TEST_SUITE_P(Data, TextFile, ::testing::ValuesIn(TextFileNames()),
                         [](const auto& test) {
                             const std::string lang = LanguageOfTextFile(test.param);
                             return std::string(test.param.starts_with("KHUMA") ? "Instructions"
                                                                                : "Story") +
                                    (lang == "fi" ? "" : "_" + lang);
                         });

// The story question follows the instructions at once: the pager's own prompt after the last
// page gives the reader time to finish it.
TEST(TextFiles, InstructionsEndOnAFullPage) {
    for (const std::string& name : TextFileNames())
        if (name.starts_with("KHUMA")) {
            EXPECT_EQ(Lines(name).size() % kPageLines, 0u) << name;
        }
}

// After the story the game waits for a key of its own, so a last page ending in the pager's
// prompt would ask for two keys in a row.
TEST(TextFiles, StoryEndsOnAPartPage) {
    for (const std::string& name : TextFileNames())
        if (name.starts_with("TARINA")) {
            EXPECT_NE(Lines(name).size() % kPageLines, 0u) << name;
        }
}

}  // namespace
}  // namespace kh::test
