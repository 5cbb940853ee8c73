// Stop signals in this process: the note, the wake-up, the exit they become, and what stays
// as it was.
#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>

#include "common/ProgramExit.h"
#include "frontends/toolkit/StopSignals.h"

namespace kh {
namespace {

// Raises real signals in the test process and follows them through StopSignalNotes: the signal's
// number is noted and a descriptor becomes readable, DrainWake empties it, and CheckStop turns the
// note into a ProgramExit. The handlers last as long as the object, whose end puts the earlier
// ones back. The helper polls with a zero timeout, so it tells the descriptor's state at once and
// never waits.
bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

struct SignalCase {
    int number;
    int status;
};

class StopSignalsTest : public testing::TestWithParam<SignalCase> {};

TEST_P(StopSignalsTest, ASignalLeavesANoteWakesAWaitAndEndsTheRunWithItsStatus) {
    const SignalCase c = GetParam();
    {
        const StopSignalNotes notes;
        EXPECT_EQ(StopSignalNotes::PendingStop(), 0);
        EXPECT_NO_THROW(StopSignalNotes::CheckStop());
        // raise returns only after the handler has run, so the note can be read without waiting.
        ASSERT_EQ(std::raise(c.number), 0);
        EXPECT_EQ(StopSignalNotes::PendingStop(), c.number);
        EXPECT_TRUE(Readable(StopSignalNotes::WakeFd()));
        StopSignalNotes::DrainWake();
        EXPECT_FALSE(Readable(StopSignalNotes::WakeFd()));
        try {
            StopSignalNotes::CheckStop();
            ADD_FAILURE() << "no exit";
        } catch (const ProgramExit& e) {
            EXPECT_EQ(e.status, c.status);
            EXPECT_EQ(e.cause, ExitCause::Signal);
        }
    }
    // Gone with the notes: the handler before them is back, and a new set starts clean.
    struct sigaction now {};
    // With a null new action, sigaction only reads the one in place.
    sigaction(c.number, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
    const StopSignalNotes again;
    EXPECT_EQ(StopSignalNotes::PendingStop(), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalsTest,
                         testing::Values(SignalCase{SIGINT, 130}, SignalCase{SIGTERM, 143},
                                         SignalCase{SIGHUP, 129}));

TEST(StopSignalsIgnored, ASignalIgnoredBeforehandStaysIgnored) {
    std::signal(SIGHUP, SIG_IGN);
    {
        const StopSignalNotes notes;
        ASSERT_EQ(std::raise(SIGHUP), 0);
        EXPECT_EQ(StopSignalNotes::PendingStop(), 0);
    }
    struct sigaction now {};
    sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    // The disposition belongs to the whole process, and the test above expects SIG_DFL once its
    // notes are gone.
    std::signal(SIGHUP, SIG_DFL);
}

// The status is 128 plus the signal's number: SIGTERM is 15, hence 143.
TEST(StopStatusTest, IsWhatAShellReportsForTheSignal) {
    EXPECT_EQ(StopStatus(SIGHUP), 129);
    EXPECT_EQ(StopStatus(SIGINT), 130);
    EXPECT_EQ(StopStatus(SIGTERM), 143);
}

}  // namespace
}  // namespace kh
