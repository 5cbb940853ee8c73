// Draws the game's two picture sheets and writes them as indexed PNGs:
//   generate_art OUT_DIR   ->   OUT_DIR/GFX.png (320 x 200), OUT_DIR/GFX2.png (320 x 40)
// Both share one palette, the one the game reads from GFX.PZX.
#include <cstdio>
#include <exception>
#include <string>

#include "art/Pictures.h"
#include "tools/pzx/IndexedPng.h"

// Both sheets are drawn in memory before either is encoded, because they share one InkPalette and
// both files carry its bytes. The status is 2 for a wrong argument count, 1 when drawing throws or
// a file cannot be written, and 0 once both are out.
int main(int argc, char** argv) {
    using namespace kh::art;
    if (argc != 2) {
        std::fputs("usage: generate_art OUT_DIR\n", stderr);
        return 2;
    }
    try {
        InkPalette inks;
        Canvas sheet(320, 200);
        Canvas stones(320, 40);
        // The fill covers the whole sheet, so it has to come before the pictures.
        Painter(sheet, 0, 0, 320, 200).Fill(inks.Cell(0, 0, 0));
        DrawTitleAnimation(sheet, inks);
        DrawFanFigure(sheet, inks);
        DrawChartBackground(sheet, inks);
        DrawRecordingFrames(sheet, inks);
        DrawScoreBackground(sheet, inks);
        DrawFarLandscape(sheet, inks);
        DrawNearLandscape(sheet, inks);
        DrawStones(stones, inks);
        const std::string dir = argv[1];
        // Taken after the last drawing call, so that it holds the inks as all the drawing left
        // them.
        const auto palette = inks.FileBytes();
        for (const auto& [name, canvas] : {std::pair{"/GFX.png", &sheet}, {"/GFX2.png", &stones}}) {
            kh::png::IndexedImage image;
            image.width = static_cast<std::uint32_t>(canvas->Width());
            image.height = static_cast<std::uint32_t>(canvas->Height());
            image.pixels = canvas->Pixels();
            image.palette = palette;
            image.paletteEntries = 256;
            if (const std::string error = kh::png::WriteIndexed(dir + name, image);
                !error.empty()) {
                std::fprintf(stderr, "generate_art: %s\n", error.c_str());
                // A failure on the second file leaves the first one written.
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "generate_art: %s\n", e.what());
        return 1;
    }
    return 0;
}
