#include "picture/PictureState.h"

namespace kh {

PictureState pictureState;

// Outside the state, so that a reset of the state moves it on rather than back.
std::uint64_t detail::tablesVersion = 1;

}  // namespace kh
