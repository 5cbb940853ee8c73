// The headless runner end to end: the command line contract and the loop as it stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/RunProgram.h"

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

// Each output that cannot be written is named with its reason; the others are still written.
TEST(Headless, OutputFilesThatCannotBeWrittenAreNamedWithTheReason) {
    ScratchDir dir;
    dir.Write("GFX.PZX", "");
    dir.Write("GFX2.PZX", "");
    std::filesystem::create_directory(dir.File("dir"));
    struct Case {
        const char* option;
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"--screen", dir.File("missing/s.txt"), "No such file or directory"},
        {"--cells", "/dev/full", "No space left on device"},
        {"--png", dir.File("dir"), "Is a directory"},
    };
    for (const Case& c : cases) {
        const RunResult r = RunProgram(dir, "key n\n", {c.option, c.path});
        EXPECT_EQ(r.status, 2) << c.option;
        // After the start-up's own message about the empty pictures.
        const std::string line =
            "kasettihuma: cannot write the screen file '" + c.path + "': " + c.reason + "\n";
        EXPECT_TRUE(r.err.ends_with(line)) << c.option << ": " << r.err;
    }
}

// A script is read only up to its bound, and what cannot be read says why.
TEST(Headless, KeyScriptsThatCannotBeReadSayWhy) {
    ScratchDir dir;
    dir.Write("GFX.PZX", "");
    dir.Write("GFX2.PZX", "");
    std::filesystem::create_directory(dir.File("dir"));
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {dir.File("dir"), "cannot read key script '" + dir.File("dir") + "': Is a directory"},
        {dir.File("none"),
         "cannot read key script '" + dir.File("none") + "': No such file or directory"},
        {"/dev/zero", "cannot read key script '/dev/zero': longer than 16777216 bytes"},
    };
    for (const Case& c : cases) {
        const RunResult r = RunWithArgs(dir, {"--headless", "--keys", c.path});
        EXPECT_EQ(r.status, 2) << c.path;
        EXPECT_EQ(r.err, "kasettihuma: " + c.error + "\n") << c.path;
    }
    // A long bad line is quoted in part.
    const RunResult r = RunProgram(dir, "key " + std::string(1000, 'q') + "\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "kasettihuma: " + dir.File(".keys") + ": line 1: not a key: '" +
                         std::string(40, 'q') + "...'\n");
}

}  // namespace
}  // namespace kh::test
