#pragma once
// Tests of the program's own functions in this process: each test starts from the program's
// start-up state in a scratch folder of its own (the current directory while it runs), with
// the recording front-end attached, and reads the console's cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "tests/support/RecordingFrontend.h"
#include "tests/support/RunProgram.h"

namespace kh::test {

class InProcessTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Attaches a new front-end playing this key script from virtual time 0.
    void Keys(std::string_view script);
    // What the attached front-end was shown.
    RecordingFrontend& Seen() const { return *frontend_; }
    std::uint64_t Now() const { return frontend_->Now(); }

    // Runs `f`; 0 when it returns, else the exit status it ended with (3: it wanted a key
    // the script no longer had).
    static int Run(const std::function<void()>& f);

    // Console cells, 0-based, absolute.
    static std::uint8_t Char(int column, int row);
    static std::uint8_t Attr(int column, int row);
    // Row `row`, columns from..to-1, as CP437 bytes.
    static std::string Cells(int row, int from = 0, int to = kScreenColumns);
    // The same as UTF-8, and as UTF-8 without the blanks at its end.
    static std::string Text(int row, int from = 0, int to = kScreenColumns);
    static std::string Line(int row, int from = 0, int to = kScreenColumns);

    ScratchDir dir_;

  private:
    std::filesystem::path previous_;
    std::unique_ptr<RecordingFrontend> frontend_;
};

}  // namespace kh::test
