// Until the phases are built the loop runs with them absent: every episode shows its title
// and the status panel and asks nothing.
#include "game/phases.h"

namespace kh {

void BeforeBroadcast() {}
void Recording() {}
void AfterBroadcast() {}
bool EndOfGame() {
    return false;
}

}  // namespace kh
