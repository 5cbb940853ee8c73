#pragma once
// Small pictures for the tests, made in code, and a scratch directory to put them in.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "picture/PzxCodec.h"

namespace kh::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Of(std::initializer_list<int> values) {
    Bytes b;
    for (int v : values) b.push_back(static_cast<std::uint8_t>(v));
    return b;
}

// The four header bytes of a picture of width x height pixels.
inline Bytes HeaderOf(unsigned width, unsigned height) {
    return Of({static_cast<int>((width - 1) & 0xFF), static_cast<int>((width - 1) >> 8),
               static_cast<int>((height - 1) & 0xFF), static_cast<int>((height - 1) >> 8)});
}

// Entry i is (i, 255 - i, i / 2): every entry differs.
inline pzx::Palette RampPalette() {
    pzx::Palette p{};
    for (int i = 0; i < 256; ++i) {
        p[3 * i] = static_cast<std::uint8_t>(i);
        p[3 * i + 1] = static_cast<std::uint8_t>(255 - i);
        p[3 * i + 2] = static_cast<std::uint8_t>(i / 2);
    }
    return p;
}

// A file put together by hand: header, body, anything after it, palette.
inline Bytes FileOf(const Bytes& header, const Bytes& body, const Bytes& between = {},
                    const pzx::Palette& palette = RampPalette()) {
    Bytes f = header;
    f.insert(f.end(), body.begin(), body.end());
    f.insert(f.end(), between.begin(), between.end());
    f.insert(f.end(), palette.begin(), palette.end());
    return f;
}

// A fresh directory that is the current directory while the object lives.
class WorkDir {
  public:
    WorkDir();
    ~WorkDir();
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;

    const std::string& path() const { return path_; }
    void Write(std::string_view name, const Bytes& bytes) const;
    Bytes Read(std::string_view name) const;

  private:
    std::string path_;
    std::string previous_;
};

}  // namespace kh::test
