// The headless runner end to end: the command line contract and the loop as it stands.
#include <gtest/gtest.h>

#include "tests/RunProgram.h"

namespace kh::test {
namespace {

TEST(Headless, UsageErrorsExitWithTwo) {
    ScratchDir dir;
    const RunResult unknown = RunWithArgs(dir, {"--bogus"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("--bogus"), std::string::npos);
    EXPECT_NE(unknown.err.find("usage"), std::string::npos);

    const RunResult badScript = RunProgram(dir, "key a\nfly away\n");
    EXPECT_EQ(badScript.status, 2);
    EXPECT_NE(badScript.err.find("line 2"), std::string::npos);

    const RunResult help = RunWithArgs(dir, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless --keys FILE"), std::string::npos);
}

}  // namespace
}  // namespace kh::test

namespace kh::test {
namespace {

// With the phases still absent, a game is 22 episodes of title and status panel.
TEST(Headless, TheLoopRunsTwentyTwoEpisodes) {
    ScratchDir dir;
    const RunResult r = RunProgram(dir, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.Row(0).starts_with("Jakson nimi: Crysalis - Käännekohta ")) << r.Row(0);
    EXPECT_EQ(r.Attr(0, 0), 15);
    EXPECT_EQ(r.Attr(13, 0), 14);  // the title in yellow
    EXPECT_TRUE(r.Row(2).starts_with("On menossa jakso nro.22/22 ")) << r.Row(2);
    EXPECT_EQ(r.Row(4), "├─> Jarniksia: 3 " + std::string(63, ' '));
    EXPECT_TRUE(r.Row(8).starts_with("└─> Rahaa: 100 eurosenttiä  ")) << r.Row(8);
    EXPECT_EQ(r.Attr(0, 4), 11);  // the panel in light cyan
    EXPECT_EQ(r.cells.size(), 8000u);
}

}  // namespace
}  // namespace kh::test
