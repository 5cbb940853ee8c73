/*
 * Holds the one game state object, which the header's bare names refer to, and the table of
 * episode titles.
 */
#include "game/state.h"

#include "console/cp437.h"

namespace kh {

GameState gameState;

// Valid indices are 0..21, so the 50 of an early end must come off `vuoro` first. A title too few
// would still compile and leave a null pointer at the end.
const char* const nimet[kEpisodes] = {
    "Midnight on the Firing Line"_cp,
    "Soul Hunter"_cp,
    "Porn to Purple"_cp,
    "Infection"_cp,
    "The Parliament of Dreams"_cp,
    "Mind War"_cp,
    "The War Prayer"_cp,
    "And The Sky Full Of Stars"_cp,
    "Deathwalker"_cp,
    "Believers"_cp,
    "Survivors"_cp,
    "Signs and Portents"_cp,
    "By Any Beans Necessary"_cp,
    "TKK - Mortal Combat"_cp,
    "Grail"_cp,
    "Eyes"_cp,
    "Legacies"_cp,
    "A Voice in the Wilderness I"_cp,
    "A Voice in the Wilderness II"_cp,
    "Babylon Cubed"_cp,
    "The Quality of Mercy"_cp,
    "Crysalis - Käännekohta"_cp,
};

}  // namespace kh
