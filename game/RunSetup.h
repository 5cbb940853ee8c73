#pragma once
// How a run starts, as one value: what the command line, the environment, a key script or the
// page decided before the game begins. ApplyRunSetup puts it into effect, and nothing else
// sets the program-wide values it holds.
#include <cstdint>
#include <optional>
#include <string>

#include "common/ScoreFileImage.h"

namespace kh {

// What shows the game.
enum class Player { Terminal, Window, Headless, Browser };

struct RunSetup {
    Player player = Player::Terminal;
    std::optional<std::uint32_t> seed;  // none: the clock's, when the game seeds
    std::string language = "fi";
    // The table the game starts from instead of the file's; or, pinned, the file's table as it
    // stands before the game, which then plays against it whatever happens to the file.
    std::optional<ScoreFileImage> scores;
    bool pinScores = false;
    bool saveScores = true;
    std::string scoreFile = "SCORES.DAT";  // as the table opens it
    std::string scoreFolder;               // made by the first save that needs it; empty: none
    std::string dataDir;                   // entered before the game; empty: stay
    // The key script of a headless run or the recording a replay plays, as the player named
    // it (it is read before the run moves), and the replay's pace.
    std::string script;
    bool replay = false;
    double speed = 1;
    // Where the game is recorded (empty: nowhere), and where a headless run writes the screen
    // as text, as cells and as a picture (empty: not written).
    std::string record;
    std::string screen;
    std::string cells;
    std::string png;
};

// Sets the language, the score file and its folder, the seed, the table the game starts from
// and whether it is saved. Gives the table when it is fixed before the game, for a
// recording's header.
std::optional<ScoreFileImage> ApplyRunSetup(const RunSetup& setup);

}  // namespace kh
