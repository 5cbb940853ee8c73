#include "game/state.h"

#include "console/cp437.h"

namespace kh {

std::int32_t kasetteja;
std::int32_t kasseja;
std::int32_t jarniksia;
std::int32_t vuoro;
std::int32_t rahaa;
std::int32_t plussa;
std::int32_t tyytyv;
std::int16_t vhinnat[2][kEpisodes];
std::uint8_t sini[2][2];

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
