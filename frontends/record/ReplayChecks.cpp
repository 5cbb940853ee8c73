/*
 * Sits between the program and the front-end that delivers the keys, and stops the run at the
 * first departure from the recording. KeyWaiting hides a key for as many tests as the recording
 * counted, and TakeKey verifies screen and generator before it passes the read on. The index of
 * the next key, taken_, ties these together: it selects the poll count and the checks that are
 * due. Finish is for after the run and looks for items the game never reached.
 */
#include "frontends/record/ReplayChecks.h"

#include <algorithm>
#include <utility>

#include "common/ProgramExit.h"
#include "common/random.h"
#include "frontends/keyscript/ScreenCheck.h"

namespace kh {

ReplayChecks::ReplayChecks(Frontend& inner, const KeyScript& script, std::string file)
    : inner_(inner), script_(script), file_(std::move(file)) {}

void ReplayChecks::Show(const ScreenView& view) {
    shown_ = view;
    // Verify needs only the cells, so the kept view drops its changes.
    shown_.changed = {};
    inner_.Show(view);
}

void ReplayChecks::Wait(int ms) {
    // A recording counts the tests that missed its key at the one moment the key was seen:
    // a game that lets time pass between them is not the game recorded, and would pay a frame
    // for each test left.
    if (ms > 0 && hidden_ > 0 && hidden_ < script_.keys[taken_].polls) {
        // The index is in range: hidden_ grows only while there is a next key, and TakeKey sets it
        // back to 0.
        const ScriptKey& key = script_.keys[taken_];
        drift_ = file_ + ":" + std::to_string(key.line) + ": the replay drifted: the game let " +
                 "time pass with " + std::to_string(key.polls - hidden_) + " of the key's " +
                 std::to_string(key.polls) + " polls left";
        cutShort_ = true;
        throw ProgramExit{kDriftStatus, ExitCause::Failure};
    }
    if (ms > 0) keptFrom_ = false;
    NotingExit(cutShort_, [&] { inner_.Wait(ms); });
}

// With 5 polls and 2 hidden, 3 are missing. MissKeyTests never takes hidden_ past the key's polls,
// so the unsigned subtraction cannot wrap.
std::uint32_t ReplayChecks::KeyTestsMissing() const {
    return keptFrom_ ? script_.keys[taken_].polls - hidden_ : 0;
}

void ReplayChecks::MissKeyTests(std::uint32_t tests) {
    hidden_ += std::min(tests, KeyTestsMissing());
}

// Only tests that would have found the key count against its polls: with 2 polls, the first two
// such tests answer false and the third true.
bool ReplayChecks::KeyWaiting() {
    const bool waiting = NotingExit(cutShort_, [&] { return inner_.KeyWaiting(); });
    keptFrom_ = waiting && taken_ < script_.keys.size() && hidden_ < script_.keys[taken_].polls;
    if (keptFrom_) {
        ++hidden_;
        return false;
    }
    return waiting;
}

// Has to run before the key is taken, while taken_ is still the index of the key about to be read;
// several checks may stand before one key.
void ReplayChecks::Verify() {
    const auto& checks = script_.checks;
    while (nextCheck_ < checks.size() && checks[nextCheck_].beforeKey < taken_) ++nextCheck_;
    for (; nextCheck_ < checks.size() && checks[nextCheck_].beforeKey == taken_; ++nextCheck_) {
        const ScriptCheck& c = checks[nextCheck_];
        // A read before any Show has no cells to hash and counts as a differing screen.
        const bool screen = shown_.cells && ScreenHash(shown_) == c.screen;
        const bool sameDraws = RandomState() == c.generator;
        if (screen && sameDraws) {
            ++held_;
            continue;
        }
        const char* what = !screen && !sameDraws ? "the screen and the generator differ"
                           : !screen             ? "the screen differs"
                                                 : "the generator differs";
        drift_ = file_ + ":" + std::to_string(c.line) + ": the replay drifted: " + what +
                 " from the recording's check";
        // A check after the last key has no key line to name.
        if (c.beforeKey < script_.keys.size())
            drift_ +=
                " at the read of the key on line " + std::to_string(script_.keys[c.beforeKey].line);
        cutShort_ = true;
        throw ProgramExit{kDriftStatus, ExitCause::Failure};
    }
}

// False also for a recording without checks. Setting drift_ makes a second call return false.
bool ReplayChecks::Finish() {
    if (cutShort_ || !drift_.empty() || script_.checks.empty()) return false;
    const auto& checks = script_.checks;
    while (nextCheck_ < checks.size() && checks[nextCheck_].beforeKey < taken_) ++nextCheck_;
    int line = 0;
    const char* what = "";
    if (taken_ < script_.keys.size()) {
        line = script_.keys[taken_].line;
        what = script_.keys[taken_].stop ? "stop" : "key";
    }
    if (nextCheck_ < checks.size() && (line == 0 || checks[nextCheck_].line < line)) {
        line = checks[nextCheck_].line;
        what = "check";
    }
    if (line == 0) return false;
    drift_ = file_ + ":" + std::to_string(line) + ": the replay drifted: the game ended before " +
             "this " + what + ", after its last read";
    return true;
}

std::string CutNote(const KeyScript& script, const std::string& file, std::size_t checksHeld) {
    if (script.cutLine == 0) return {};
    return file + ": ends at line " + std::to_string(script.cutLine) +
           (script.cutMidLine ? ", cut mid-line" : ", cut before the key of its read") +
           "; played up to the read before, " + std::to_string(checksHeld) + " checks held";
}

std::uint8_t ReplayChecks::TakeKey() {
    Verify();
    // If the inner read throws, the key is not counted as taken.
    const std::uint8_t code = NotingExit(cutShort_, [&] { return inner_.TakeKey(); });
    ++taken_;
    hidden_ = 0;
    keptFrom_ = false;
    return code;
}

}  // namespace kh
