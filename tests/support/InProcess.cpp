/*
 * Lets tests call program functions directly: Keys swaps in a scripted front-end, Run turns a
 * ProgramExit into a status, and the readers take cells straight from ruutu, not from what the
 * front-end was shown.
 */
#include "tests/support/InProcess.h"

#include "common/ProgramExit.h"
#include "console/ConsoleEngine.h"
#include "console/OldConsole.h"
#include "console/cp437.h"
#include "frontends/keyscript/KeyScript.h"
#include "game/ResetProgram.h"

namespace kh::test {

void InProcessTest::SetUp() {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    ResetProgram();
    // Seen() and Now() dereference frontend_, so one must exist even without keys.
    Keys("");
}

void InProcessTest::TearDown() {
    ResetProgram();
    std::filesystem::current_path(previous_);
}

void InProcessTest::Keys(std::string_view script) {
    KeyScriptResult parsed = ParseKeyScript(script);
    ASSERT_EQ(parsed.error, "") << script;
    // Destroys the earlier front-end; references obtained from Seen() before this call dangle.
    frontend_ = std::make_unique<RecordingFrontend>(std::move(parsed.script));
    AttachFrontend(frontend_.get());
}

int InProcessTest::Run(const std::function<void()>& f) {
    try {
        f();
    } catch (const ProgramExit& e) {
        return e.status;
    }
    return 0;
}

std::uint8_t InProcessTest::Char(int column, int row) {
    return ruutu[CellOffset(row, column)];
}

std::uint8_t InProcessTest::Attr(int column, int row) {
    return ruutu[CellOffset(row, column) + 1];
}

std::string InProcessTest::Cells(int row, int from, int to) {
    std::string s;
    for (int c = from; c < to; ++c) s += static_cast<char>(Char(c, row));
    return s;
}

std::string InProcessTest::Text(int row, int from, int to) {
    std::string s;
    for (int c = from; c < to; ++c) s += cp437::ToUtf8(Char(c, row));
    return s;
}

std::string InProcessTest::Line(int row, int from, int to) {
    std::string s = Text(row, from, to);
    // On an all-blank row npos + 1 wraps to 0 and everything is erased; "ab  " gives 1 + 1,
    // keeping two bytes.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

}  // namespace kh::test
