// A run that ends before the list was read (a signal or a closed window during the offers)
// leaves the file alone. The reset makes the table one that was never read.
#include <gtest/gtest.h>

#include <filesystem>

#include "console/OldConsole.h"
#include "game/ResetProgram.h"
#include "scores/ScoreTable.h"
#include "tests/support/RunProgram.h"

namespace kh::test {
namespace {

TEST(SaveBeforeLoad, TheFileIsLeftAloneUntilTheTableWasRead) {
    ScratchDir dir;
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    dir.Write("SCORES.DAT", "old scores");
    ResetProgram();
    textmode(C80);

    SaveScores();
    EXPECT_EQ(dir.Read("SCORES.DAT"), "old scores");
    for (int c = 0; c < 80; ++c) EXPECT_EQ(ruutu[c * 2], ' ') << c;  // and nothing said

    LoadScores();
    names[0].money = 77;
    SaveScores();
    const std::string saved = dir.Read("SCORES.DAT");
    ASSERT_EQ(saved.size(), 240u);
    EXPECT_EQ(saved.substr(0, 10), "old scores");  // the ten bytes that came back
    EXPECT_EQ(saved.substr(20, 4), std::string("\x4d\0\0\0", 4));
    std::filesystem::current_path(old);
}

}  // namespace
}  // namespace kh::test
