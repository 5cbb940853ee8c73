// What an early end keeps, played in process up to the moment it comes: the score list is
// saved for a signal or a closed window once it was loaded, never before, and never for a
// program error or a script that ran out of keys. Each run goes in a child process of its own,
// so that one run's loaded table cannot reach the next.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/ProgramExit.h"
#include "console/ConsoleEngine.h"
#include "game/EarlyEnd.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestPictures.h"

namespace kh::test {
namespace {

// Declines both offers with 'n' and ends the run with `exit` at a chosen moment: at the key
// read numbered `atKey` (1-based), or at the first Show of the 80 x 50 screen.
class EndingFrontend final : public Frontend {
  public:
    EndingFrontend(ProgramExit exit, int atKey) : exit_(exit), atKey_(atKey) {}
    void Show(const ScreenView& view) override {
        if (atKey_ == 0 && view.rows == kTallScreenRows) throw exit_;
    }
    bool KeyWaiting() override { return false; }
    std::uint8_t TakeKey() override {
        if (++keys_ == atKey_) throw exit_;
        return 'n';
    }
    void Wait(int) override {}

  private:
    ProgramExit exit_;
    int atKey_;
    int keys_ = 0;
};

struct EarlyEndCase {
    const char* name;
    ExitCause cause;
    int atKey;  // 0: at the first 80 x 50 screen, after the table was loaded
    bool saved;
};

void PrintTo(const EarlyEndCase& c, std::ostream* os) {
    *os << c.name;
}

class EarlyEnd : public testing::TestWithParam<EarlyEndCase> {};

TEST_P(EarlyEnd, SavesTheListOnlyForTheCausesThatKeepItAndOnlyOnceLoaded) {
    const EarlyEndCase c = GetParam();
    ScratchDir dir;
    WriteTestPictures(dir);
    EXPECT_EXIT(
        {
            std::filesystem::current_path(dir.path());
            EndingFrontend frontend({77, c.cause}, c.atKey);
            AttachFrontend(&frontend);
            const int status = PlayProgram();
            AttachFrontend(nullptr);
            std::_Exit(status);
        },
        testing::ExitedWithCode(77), "");
    EXPECT_EQ(dir.Exists("SCORES.DAT"), c.saved);
    if (c.saved) {
        EXPECT_EQ(dir.Read("SCORES.DAT").size(), 240u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Causes, EarlyEnd,
    testing::Values(EarlyEndCase{"SignalAtTheFirstOffer", ExitCause::Signal, 1, false},
                    EarlyEndCase{"SignalAtTheSecondOffer", ExitCause::Signal, 2, false},
                    EarlyEndCase{"SignalBeforeTheFirstTallScreen", ExitCause::Signal, 0, true},
                    EarlyEndCase{"SignalAtTheScoreScreen", ExitCause::Signal, 3, true},
                    EarlyEndCase{"WindowClosedAtTheFirstOffer", ExitCause::WindowClosed, 1, false},
                    EarlyEndCase{"WindowClosedAtTheScoreScreen", ExitCause::WindowClosed, 3, true},
                    EarlyEndCase{"FailureAtTheScoreScreen", ExitCause::Failure, 3, false},
                    EarlyEndCase{"OutOfKeysAtTheScoreScreen", ExitCause::OutOfKeys, 3, false}),
    [](const testing::TestParamInfo<EarlyEndCase>& p) { return p.param.name; });

}  // namespace
}  // namespace kh::test
