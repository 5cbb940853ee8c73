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

    // The pictures only need to be there: the script is refused before they are read.
    dir.Write("GFX.PZX", "");
    dir.Write("GFX2.PZX", "");
    const RunResult badScript = RunProgram(dir, "key a\nfly away\n");
    EXPECT_EQ(badScript.status, 2);
    EXPECT_NE(badScript.err.find("line 2"), std::string::npos);

    const RunResult help = RunWithArgs(dir, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless --keys FILE"), std::string::npos);
}

}  // namespace
}  // namespace kh::test
