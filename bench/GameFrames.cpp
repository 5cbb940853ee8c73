/*
 * Plays the game against a front-end that keeps a copy of each screen shown, then picks out frames
 * of certain kinds. PlayFrames passes the built-in script to PlayFramesOf, which prepares the seed
 * and scores, attaches a Keeper and runs Main on virtual time. SortFrames goes by key counts,
 * times and changed cells, with limits that fit the built-in script. Program state is shared, so
 * it is reset before and after a run.
 */
#include "bench/GameFrames.h"

#include <memory>

#include "common/ProgramExit.h"
#include "common/random.h"
#include "console/ConsoleEngine.h"
#include "frontends/headless/HeadlessFrontend.h"
#include "frontends/keyscript/KeyScript.h"
#include "game/Main.h"
#include "game/ResetProgram.h"
#include "scores/ScoreTable.h"

namespace kh::bench {
namespace {

// Past the offers and the score list into the intro; out of it to the first purchase,
// where the figure moves; no cassettes, 15 for cola, then the recording with marks at its
// 10th and 70th tick. The waits are long enough for every animation to be at full pace.
constexpr const char* kScript =
    "seed 9\n"
    "key n\n"
    "key n\n"
    "wait 500\nkey x\n"
    "wait 9000\nkey x\n"
    "wait 4000\nkey 0\nkey enter\n"
    "wait 300\ntype 15\nkey enter\n"
    "wait 300\nkey space\n"
    "wait 300\nkey space\n"
    "wait 190\nkey k\n"
    "wait 1200\nkey k\n"
    "wait 2000\nstop\n";

// Keys read so far, counted along the script: n, n and x make 3, the next x makes 4, and 0, enter,
// 1, 5, enter and the first space bring it to 10.
constexpr int kIntroKey = 3, kPromptKey = 4, kReadyKey = 10;
constexpr std::uint64_t kIntroSettles = 6000, kPromptSettles = 1000, kRecordingLasts = 1580;

class Keeper final : public Frontend {
  public:
    explicit Keeper(KeyScript script) : keys_(std::move(script)) {}
    void Show(const ScreenView& view) override {
        Frame f;
        f.at = keys_.Now();
        f.keysRead = read_;
        f.rows = view.rows;
        f.cursorColumn = view.cursorColumn;
        f.cursorRow = view.cursorRow;
        f.cursorVisible = view.cursorVisible;
        for (const CellSpan& s : view.changed) f.changedCells += s.length;
        // The view only points at the cells, so they are copied to keep this frame from changing
        // with later ones.
        f.cells.assign(view.cells, view.cells + kScreenBytes);
        frames.push_back(std::move(f));
    }
    bool KeyWaiting() override { return keys_.KeyWaiting(); }
    std::uint8_t TakeKey() override {
        const std::uint8_t k = keys_.TakeKey();
        ++read_;
        return k;
    }
    void Wait(int ms) override { keys_.Wait(ms); }

    std::vector<Frame> frames;

  private:
    headless::HeadlessFrontend keys_;
    int read_ = 0;
};

}  // namespace

// The view points into this frame's cells, so the frame must outlive it.
ScreenView Frame::View() const {
    return {cells.data(), rows, cursorColumn, cursorRow, cursorVisible, false, {}};
}

std::vector<Frame> PlayFrames(std::string& error) {
    return PlayFramesOf(kScript, error);
}

std::vector<Frame> PlayFramesOf(const std::string& script, std::string& error) {
    KeyScriptResult parsed = ParseKeyScript(script);
    if (!parsed.error.empty()) {
        error = parsed.error;
        return {};
    }
    ResetProgram();
    // As a replay starts: the recorded seed and score table, and nothing saved.
    if (parsed.script.seed) FixSeed(*parsed.script.seed);
    if (parsed.script.scores) PresetScores(*parsed.script.scores);
    NeverSaveScores();
    auto keeper = std::make_unique<Keeper>(std::move(parsed.script));
    AttachFrontend(keeper.get());
    int status = 0;
    try {
        status = Main();
    } catch (const ProgramExit& e) {
        status = e.status;
    }
    // The game was given a bare pointer, so it is detached before the keeper is destroyed.
    AttachFrontend(nullptr);
    ResetProgram();
    if (status != headless::kOutOfKeysStatus && status != 0) {
        error = "the run ended with status " + std::to_string(status);
        return {};
    }
    return std::move(keeper->frames);
}

FrameKinds SortFrames(const std::vector<Frame>& frames) {
    FrameKinds kinds;
    std::uint64_t introFrom = 0, promptFrom = 0, readyAt = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        // Notes the time of the first frame with this key count, 0 meaning none yet. It is tested
        // first in the conditions below, so that a frame without changes can also start the clock.
        const auto since = [&](std::uint64_t& from, int key) {
            if (f.keysRead != key) return false;
            if (from == 0) from = f.at;
            return true;
        };
        if (since(introFrom, kIntroKey) && f.at >= introFrom + kIntroSettles && f.changedCells > 0)
            kinds.intro.push_back(i);
        if (since(promptFrom, kPromptKey) && f.at >= promptFrom + kPromptSettles &&
            f.changedCells > 0)
            kinds.prompt.push_back(i);
        if (f.keysRead >= kReadyKey && f.keysRead <= kReadyKey + 2 && f.changedCells > 0) {
            if (readyAt == 0) readyAt = f.at;
            // The frame that sets readyAt is itself left out: with readyAt at 20000, frames from
            // 20001 to 21580 count.
            if (f.at > readyAt && f.at <= readyAt + kRecordingLasts) {
                kinds.recording.push_back(i);
                if (f.changedCells == 1) kinds.oneCell.push_back(i);
            }
        }
    }
    return kinds;
}

}  // namespace kh::bench
