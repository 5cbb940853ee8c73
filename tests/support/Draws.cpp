/*
 * Tries generator states upward from 1, replaying the wanted draws from each until all fit.
 */
#include "tests/support/Draws.h"

#include <gtest/gtest.h>

namespace kh::test {

std::uint32_t StateWhere(const std::vector<Want>& wants) {
    // The counter wraps to 0 after the largest state, ending the search, so 0 is never tried.
    for (std::uint32_t s = 1; s != 0; ++s) {
        Draws d{s};
        bool all = true;
        for (const Want& w : wants) {
            const int v = d.Next(w.n);
            if (v < w.lo || v > w.hi) {
                all = false;
                break;
            }
        }
        if (all) return s;
    }
    ADD_FAILURE() << "no generator state gives these draws";
    return 0;
}

}  // namespace kh::test
