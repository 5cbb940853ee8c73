/*
 * Applies a RunSetup to the program-wide settings before the game starts.
 */
#include "game/RunSetup.h"

#include "common/random.h"
#include "console/Language.h"
#include "scores/ScoreTable.h"

namespace kh {

std::optional<ScoreFileImage> ApplyRunSetup(const RunSetup& setup) {
    SetLanguage(setup.language);
    SetScoreFile(setup.scoreFile);
    SetScoreFolder(setup.scoreFolder);
    if (setup.seed) FixSeed(*setup.seed);
    std::optional<ScoreFileImage> table = setup.scores;
    // Follows SetScoreFile so the chosen file is read; an explicit table wins over pinning.
    if (!table && setup.pinScores) table = PeekScores();
    if (table) PresetScores(*table);
    if (!setup.saveScores) NeverSaveScores();
    return table;
}

}  // namespace kh
