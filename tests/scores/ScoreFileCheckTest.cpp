// A list handed in from outside: taken when the game could have written it, refused with the
// reason otherwise.
#include <gtest/gtest.h>

#include <string>

#include "scores/ScoreFileCheck.h"
#include "tests/support/ScoreFiles.h"

namespace kh {
namespace {

using test::DefaultScoreFile;
using test::ScoreRecord;

// The length goes along with the pointer, so zero bytes inside the records count as data and an
// empty string arrives as size 0.
ScoreFileCheck Check(const std::string& bytes) {
    return CheckScoreFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// The default list with row `row` (1..10) replaced by `record`.
std::string WithRow(int row, const std::string& record) {
    std::string t = DefaultScoreFile();
    // Rows count from 1: row 10 starts at byte 9 * 24 = 216. The record must be 24 bytes long, or
    // the rows after it shift and the list changes size.
    t.replace(static_cast<std::size_t>(row - 1) * 24, 24, record);
    return t;
}

TEST(ScoreFileCheck, TakesWhatTheGameWritesAndRefusesTheRestWithTheRow) {
    // The four zero bytes are the money. A search for the name's end that ran past its 20 bytes
    // would stop there and miss the fault.
    std::string full(20, 'X');
    full += std::string(4, '\0');
    std::string bell = ScoreRecord("ding\adong", 5);
    struct Case {
        const char* what;
        std::string bytes;
        ScoreFileFault fault;
        // Counted from 1; 0 when the list is taken or its size is wrong.
        int row;
    };
    // Rows 1 and 10 catch a row count that is off by one at either end.
    const Case cases[] = {
        {"the default list", DefaultScoreFile(), ScoreFileFault::None, 0},
        {"names of 19 characters, the code page's letters, any money",
         WithRow(10, ScoreRecord(std::string(18, 'a') + "\x84", -5)), ScoreFileFault::None, 0},
        {"an empty name", WithRow(3, ScoreRecord("", 0)), ScoreFileFault::None, 0},
        {"nothing", "", ScoreFileFault::Size, 0},
        {"one byte short", DefaultScoreFile().substr(1), ScoreFileFault::Size, 0},
        {"one byte more", DefaultScoreFile() + "x", ScoreFileFault::Size, 0},
        {"a name filling its field", WithRow(4, full), ScoreFileFault::NoEnd, 4},
        {"a bell in a name", WithRow(10, bell), ScoreFileFault::Control, 10},
        {"a newline in the first name", WithRow(1, ScoreRecord("a\nb", 1)), ScoreFileFault::Control,
         1},
    };
    for (const Case& c : cases) {
        const ScoreFileCheck r = Check(c.bytes);
        EXPECT_EQ(r.fault, c.fault) << c.what;
        EXPECT_EQ(r.row, c.row) << c.what;
    }
}

}  // namespace
}  // namespace kh
