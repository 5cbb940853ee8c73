#pragma once
// Lettering drawn pixel by pixel: each glyph is rows of '#' (ink) and '.' (left alone).
#include <string_view>
#include <vector>

namespace kh::art {

class PixelFont {
  public:
    struct Glyph {
        char c;
        std::vector<std::string_view> rows;
        int Width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
    };

    PixelFont(int spacing, std::vector<Glyph> glyphs);
    const Glyph& Find(char c) const;  // an unknown character draws as a blank
    int Spacing() const { return spacing_; }
    int Height() const;
    int Measure(std::string_view text) const;

  private:
    int spacing_;
    std::vector<Glyph> glyphs_;
};

// Three pixels wide (the I one, the M five), five high: the title on the little television.
const PixelFont& SmallFont();
// Five wide, seven high: signs and headings.
const PixelFont& LargeFont();

}  // namespace kh::art
