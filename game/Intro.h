#pragma once

namespace kh {

// The title tiles over the middle of the screen; a waiting key stops it and stays waiting.
void TitleAnimation();

// The story lines over the scrolling landscape, then the landscape alone, faster and faster,
// until a key is waiting. The key is left for the caller to discard.
void ScrollIntro();

}  // namespace kh
