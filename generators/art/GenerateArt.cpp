// Draws the game's two picture sheets and writes them as indexed PNGs:
//   generate_art OUT_DIR   ->   OUT_DIR/GFX.png (320 x 200), OUT_DIR/GFX2.png (320 x 40)
// Both share one palette, the one the game reads from GFX.PZX. The desktop icon, in a
// palette of its own, with a see-through background:
//   generate_art --icon SIZE OUT.png
// and as a source of RGBA bytes that the window program is built with:
//   generate_art --icon-source SIZE OUT.cpp
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "generators/art/Pictures.h"
#include "tools/pzx/IndexedPng.h"

namespace {

// The icon at the size the command line gives, in its own palette; false when the size is
// out of range.
bool DrawnIcon(const std::string& sizeText, kh::png::IndexedImage* image) {
    using namespace kh::art;
    const int size = std::atoi(sizeText.c_str());
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "generate_art: an icon of 16 to 1024 pixels, not '%s'\n",
                     sizeText.c_str());
        return false;
    }
    InkPalette inks;
    Canvas icon(size, size);
    DrawIcon(icon, inks);
    image->width = image->height = static_cast<std::uint32_t>(size);
    image->pixels = icon.Pixels();
    image->palette = inks.FileBytes();
    image->paletteEntries = 256;
    image->transparent = kClear;
    return true;
}

int WriteIcon(const std::string& sizeText, const std::string& path) {
    kh::png::IndexedImage image;
    if (!DrawnIcon(sizeText, &image)) return 2;
    if (const std::string error = kh::png::WriteIndexed(path, image); !error.empty()) {
        std::fprintf(stderr, "generate_art: %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

// The same icon as RGBA bytes in a C++ source, for the window to hand to the desktop
// without reading a picture file.
int WriteIconSource(const std::string& sizeText, const std::string& path) {
    kh::png::IndexedImage image;
    if (!DrawnIcon(sizeText, &image)) return 2;
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) {
        std::fprintf(stderr, "generate_art: %s: cannot be written\n", path.c_str());
        return 1;
    }
    std::fprintf(out,
                 "// Drawn by generate_art --icon-source.\n"
                 "#include \"frontends/window/WindowIcon.h\"\n"
                 "namespace kh {\n"
                 "const int kWindowIconSize = %d;\n"
                 "const unsigned char kWindowIconRgba[] = {\n",
                 static_cast<int>(image.width));
    const auto& palette = image.palette;
    int column = 0;
    for (const std::uint8_t ink : image.pixels) {
        const unsigned alpha = ink == image.transparent ? 0 : 255;
        for (const unsigned byte : {unsigned{palette[3 * ink]}, unsigned{palette[3 * ink + 1]},
                                    unsigned{palette[3 * ink + 2]}, alpha})
            std::fprintf(out, "%u,%s", byte, ++column % 24 == 0 ? "\n" : "");
    }
    std::fprintf(out, "};\n}  // namespace kh\n");
    if (std::fclose(out) != 0) {
        std::fprintf(stderr, "generate_art: %s: cannot be written\n", path.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kh::art;
    if (argc == 4 && std::string(argv[1]) == "--icon") return WriteIcon(argv[2], argv[3]);
    if (argc == 4 && std::string(argv[1]) == "--icon-source")
        return WriteIconSource(argv[2], argv[3]);
    if (argc != 2) {
        std::fputs(
            "usage: generate_art OUT_DIR | generate_art --icon SIZE OUT.png\n"
            "       generate_art --icon-source SIZE OUT.cpp\n",
            stderr);
        return 2;
    }
    try {
        InkPalette inks;
        Canvas sheet(320, 200);
        Canvas stones(320, 40);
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
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "generate_art: %s\n", e.what());
        return 1;
    }
    return 0;
}
