/*
 * Overwrites the program-wide state with freshly constructed values so that another run can start
 * in the same process.
 */
#include "game/ResetProgram.h"

#include "common/random.h"
#include "console/ConsoleEngine.h"
#include "console/Language.h"
#include "game/GameLoop.h"
#include "game/state.h"
#include "picture/PictureState.h"
#include "scores/ScoreTable.h"

namespace kh {

void ResetProgram() {
    AttachFrontend(nullptr);
    ResetConsole();
    SetLanguage(Languages().front());
    generator = Generator{};
    pictureState = PictureState{};
    TablesChanged();
    scoreState = ScoreState{};
    gameState = GameState{};
    // This flag lives in GameLoop.cpp, outside gameState, so it needs its own reset.
    SetGameInProgress(false);
}

}  // namespace kh
