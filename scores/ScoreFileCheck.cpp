#include "scores/ScoreFileCheck.h"

#include <cstring>

#include "scores/ScoreTable.h"

namespace kh {
namespace {

constexpr std::size_t kRows = std::tuple_size_v<ScoreFileImage> / sizeof(Name);

}  // namespace

ScoreFileCheck CheckScoreFile(const std::uint8_t* bytes, std::size_t size) {
    if (size != std::tuple_size_v<ScoreFileImage>) return {ScoreFileFault::Size, 0};
    for (std::size_t i = 0; i < kRows; ++i) {
        const std::uint8_t* nimi = bytes + i * sizeof(Name);
        const int row = static_cast<int>(i) + 1;
        const void* end = std::memchr(nimi, 0, sizeof(Name::nimi));
        if (end == nullptr) return {ScoreFileFault::NoEnd, row};
        // The name entry takes 32..254; what it never takes the console would act on or
        // show as something else.
        for (const std::uint8_t* c = nimi; c != end; ++c)
            if (*c < 32 || *c == 255) return {ScoreFileFault::Control, row};
    }
    return {};
}

}  // namespace kh
