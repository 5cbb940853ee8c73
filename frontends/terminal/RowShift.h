#pragma once
// The scroller slides its landscape one column a frame. A terminal moves a row sideways with
// a delete-character at its start far more cheaply than it can be sent cell by cell.
#include <cstdint>

namespace kh::terminal {

inline constexpr int kMaxRowShift = 2;

// How many columns (0..kMaxRowShift) a row of cells moved left from `was` to `now`, when
// moving it and then sending the cells that still differ is much cheaper than sending every
// changed cell; 0 otherwise. A cell is one number that tells how it looks.
int LeftShift(const std::uint16_t* now, const std::uint16_t* was);

}  // namespace kh::terminal
