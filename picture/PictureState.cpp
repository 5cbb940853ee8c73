#include "picture/PictureState.h"

namespace kh {

PictureState pictureState;

}  // namespace kh
