#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "frontends/terminal/RowShift.h"

namespace kh::terminal {
namespace {

using Row = std::array<std::uint16_t, 80>;

std::uint16_t Cell(int character, int attribute) {
    return static_cast<std::uint16_t>(character << 8 | attribute);
}

// A row whose cells all differ from their neighbours, as dithered art makes them.
Row Textured(int start) {
    Row r{};
    for (int c = 0; c < 80; ++c) {
        r[c] = Cell(176 + (c + start) % 3, (c + start) * 7 % 128);
    }
    return r;
}

TEST(RowShift, FindsARowMovedLeft) {
    const Row was = Textured(0);
    EXPECT_EQ(LeftShift(Textured(1).data(), was.data()), 1);
    EXPECT_EQ(LeftShift(Textured(2).data(), was.data()), 2);
    EXPECT_EQ(LeftShift(was.data(), was.data()), 0) << "nothing moved";
    EXPECT_EQ(LeftShift(Textured(3).data(), was.data()), 0) << "too far to look";
    EXPECT_EQ(LeftShift(Textured(-1).data(), was.data()), 0) << "moved right";
}

TEST(RowShift, MovesOnlyWhenThatSavesMuch) {
    const Row was = Textured(0);
    // The left half slides, the right half stays: a third or more is not saved.
    Row half = was;
    for (int c = 0; c < 40; ++c) {
        half[c] = was[c + 1];
    }
    EXPECT_EQ(LeftShift(half.data(), was.data()), 0);
    // Three quarters slide: worth it.
    Row most = was;
    for (int c = 0; c < 60; ++c) {
        most[c] = was[c + 1];
    }
    EXPECT_EQ(LeftShift(most.data(), was.data()), 1);
    // A few cells changed in place never move the row.
    Row few = was;
    for (int c = 10; c < 14; ++c) few[c] = Cell('x', few[c] & 0xFF);
    EXPECT_EQ(LeftShift(few.data(), was.data()), 0);
}

TEST(RowShift, AttributesCountAsMuchAsCharacters) {
    Row was{}, now{};
    for (int c = 0; c < 80; ++c) {
        was[c] = Cell(219, c % 2 ? 0x1F : 0x4E);
        now[c] = Cell(219, c % 2 ? 0x4E : 0x1F);
    }
    EXPECT_EQ(LeftShift(now.data(), was.data()), 1);
}

}  // namespace
}  // namespace kh::terminal
