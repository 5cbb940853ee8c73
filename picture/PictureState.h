#pragma once
// The picture subsystem's program-wide values, with the names the game's code uses.
#include <cstdint>
#include <memory>

#include "picture/BitMap.h"

namespace kh {

struct PictureState {
    // The main picture sheet ("GFX.PZX") and the stones ("GFX2.PZX"): loaded at start-up,
    // released by the exit screen.
    std::unique_ptr<BitMap> kuv;
    std::unique_ptr<BitMap> kuv2;

    unsigned char paletti[768] = {};  // the palette in use, 0..63 a component
    unsigned char Merkki[256] = {};   // palette index -> character code
    unsigned char Vari[256] = {};     // palette index -> attribute byte

    // The intro's landscape.
    std::int16_t pan = 0;     // first picture column of the near layer, 0..240
    std::int16_t pan2 = 0;    // far layer counter, 0..160; the window starts at pan2 / 2
    std::int16_t Wena = 100;  // pause after each frame in ms; none when 0 or less
};
extern PictureState pictureState;

// Whoever changes Merkki or Vari calls this afterwards: pictures keep the cells they made
// under one version and make them anew under the next.
namespace detail {
extern std::uint64_t tablesVersion;
}  // namespace detail
inline void TablesChanged() {
    ++detail::tablesVersion;
}
inline std::uint64_t TablesVersion() {
    return detail::tablesVersion;
}

inline std::unique_ptr<BitMap>& kuv = pictureState.kuv;
inline std::unique_ptr<BitMap>& kuv2 = pictureState.kuv2;
inline unsigned char (&paletti)[768] = pictureState.paletti;
inline unsigned char (&Merkki)[256] = pictureState.Merkki;
inline unsigned char (&Vari)[256] = pictureState.Vari;
inline std::int16_t& pan = pictureState.pan;
inline std::int16_t& pan2 = pictureState.pan2;
inline std::int16_t& Wena = pictureState.Wena;

}  // namespace kh
