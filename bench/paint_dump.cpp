// Paints the game's own frames for terminal types of terminfo, for a terminal model to replay:
// per type, DIR/TYPE.bytes (every byte the painter sent) and DIR/TYPE.json (the colour
// numbers the type gives the sixteen text colours, the glyphs, and after chosen frames the
// offset in the bytes, the frame's cells and its cursor).
//     paint_dump [--bound] DATA_DIR OUT_DIR LINES COLUMNS EVERY TYPE...
// EVERY: every how many frames one is painted (1: all), so that a slow model gets a game.
// --bound: the bytes of the bound the painter is measured against instead (LINES and COLUMNS
// then the screen's own, 50 and 80).
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/GameFrames.h"
#include "bench/TerminalBound.h"
#include "frontends/terminal/Glyphs.h"
#include "frontends/terminal/Painter.h"

namespace {

using kh::bench::Frame;
namespace t = kh::terminal;

// A divisor rather than a cap: 100 painted frames give a step of 100 / 12 = 8, so the ones at 0, 8
// and so on to 96 are checked and then the last, 14 in all.
constexpr std::size_t kChecks = 12;

// Appends two digits per byte, high half first, so 0x1b becomes 1b; what `out` already holds
// stays.
void Hex(std::string& out, const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    for (std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
}

// A model of an ANSI terminal whose lines are all the program's shows what it is sent.
bool Modelled(const t::TerminalCodes& codes) {
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    return codes.Move(1, 1).rfind("\x1b[", 0) == 0 && !codes.statusLine;
}

// Paints one terminal type from a blank start. The painter and the bound both carry state from
// frame to frame, so the frames must go through in order, and only the one chosen by `useBound` is
// fed. `frames` must not be empty and `every` must be at least 1; main sees to both. An unknown
// type returns false before a file is opened.
bool Dump(const std::string& dir, const char* type, int lines, int columns,
          const std::vector<Frame>& frames, std::size_t every, bool useBound) {
    t::TerminalCodes codes;
    if (!t::TerminalCodes::ForType(type, codes)) return false;
    const auto scheme = t::ColorScheme::For(codes.colours, codes.pairs);
    const auto glyphs = t::GlyphTable(t::GlyphSet::Unicode);
    const t::CellLooks looks(scheme, glyphs);
    t::Painter painter(codes, looks);
    painter.Resize(lines, columns);
    const auto glyphBytes = t::GlyphBytes(glyphs);
    // The bound holds references to `codes` and `scheme`, so both must outlive it.
    kh::bench::TerminalBound bound(codes, scheme, {glyphBytes.begin(), glyphBytes.end()});
    std::string json = "{\"type\": \"" + std::string(type) +
                       "\", \"lines\": " + std::to_string(lines) +
                       ", \"columns\": " + std::to_string(columns) +
                       ", \"depth\": " + std::to_string(static_cast<int>(scheme.depth())) +
                       ", \"anchored\": " + (useBound ? "1" : "0") +
                       ", \"hides\": " + (codes.hideCursor.empty() ? "0" : "1") +
                       ", \"bce\": " + (codes.backgroundErase ? "1" : "0") +
                       ", \"bold\": " + (codes.bold.empty() ? "0" : "1") +
                       ", \"reverse\": " + (codes.reverse.empty() ? "0" : "1") +
                       ", \"colours\": " + (codes.Foreground(1).empty() ? "0" : "1") +
                       ", \"modelled\": " + (Modelled(codes) ? "1" : "0");
    // Appends one named array of `n` numbers. It starts with a comma, so it can only follow a
    // field already in the object.
    const auto list = [&](const char* name, int n, auto value) {
        json += ", \"" + std::string(name) + "\": [";
        for (int i = 0; i < n; ++i) json += (i ? ", " : "") + std::to_string(value(i));
        json += "]";
    };
    list("foreground", 16, [&](int i) { return scheme.Foreground(i); });
    list("background", 8, [&](int i) { return scheme.Background(i); });
    list("bright", 16, [&](int i) { return scheme.BoldFor(i) ? 1 : 0; });
    list("glyph", 256,
         [&](int i) { return static_cast<int>(glyphs[static_cast<std::size_t>(i)]); });
    std::string sequences;
    // Written in hex because control bytes may not stand raw in a JSON string. A sequence the
    // terminal lacks becomes an empty string, so the order reset, bold, reverse, delete two
    // characters holds for every type.
    for (const std::string* seq : std::initializer_list<const std::string*>{
             &codes.reset, &codes.bold, &codes.reverse, &codes.DeleteChars(2)}) {
        sequences += sequences.empty() ? "" : ", ";
        sequences += "\"";
        Hex(sequences, std::vector<std::uint8_t>(seq->begin(), seq->end()));
        sequences += "\"";
    }
    json += ", \"sequences\": [" + sequences + "]";
    json += ", \"checks\": [";
    std::string bytes, out;
    std::vector<std::size_t> painted;
    for (std::size_t i = 0; i < frames.size(); i += every) painted.push_back(i);
    // The last frame is painted even when the stride misses it: 10 frames with `every` 4 give 0,
    // 4, 8 and then 9.
    if (painted.back() != frames.size() - 1) painted.push_back(frames.size() - 1);
    // With fewer than 12 painted frames the division gives 0, which would make the modulo below
    // divide by zero; hence at least 1.
    const std::size_t step = std::max<std::size_t>(1, painted.size() / kChecks);
    for (std::size_t k = 0; k < painted.size(); ++k) {
        const Frame& f = frames[painted[k]];
        out.clear();
        if (useBound)
            bound.Frame(f.View(), out);
        else
            painter.Paint(f.View(), out);
        // Added before the check is written, so a check's offset counts its own frame too:
        // replaying that many bytes from the start should show exactly the cells listed with it.
        bytes += out;
        if (k % step != 0 && k + 1 != painted.size()) continue;
        // The first check follows the opening bracket directly and takes no comma.
        json += std::string(json.back() == '[' ? "" : ", ") +
                "{\"frame\": " + std::to_string(painted[k]) +
                ", \"offset\": " + std::to_string(bytes.size()) +
                ", \"rows\": " + std::to_string(f.rows) + ", \"cursor\": [" +
                std::to_string(f.cursorVisible ? 1 : 0) + ", " + std::to_string(f.cursorRow) +
                ", " + std::to_string(f.cursorColumn) + "], \"cells\": \"";
        Hex(json, f.cells);
        json += "\"}";
    }
    json += "]}\n";
    const auto write = [](const std::string& path, const std::string& text) {
        FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return false;
        // A short write is remembered rather than returned at once, so that the file is still
        // closed. The close counts as well, since buffered bytes may fail only then.
        const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        return std::fclose(file) == 0 && ok;
    };
    return write(dir + "/" + type + ".bytes", bytes) && write(dir + "/" + type + ".json", json);
}

}  // namespace

int main(int argc, char** argv) {
    const bool useBound = argc > 1 && std::string(argv[1]) == "--bound";
    if (useBound) {
        // Dropping the option shifts the rest down by one, so the indexes below hold with or
        // without it.
        --argc;
        ++argv;
    }
    // The program's name, five fixed arguments and at least one type make seven.
    if (argc < 7) {
        std::fprintf(stderr, "usage: paint_dump DATA_DIR OUT_DIR LINES COLUMNS EVERY TYPE...\n");
        return 2;
    }
    std::setlocale(LC_ALL, "C.UTF-8");
    char here[4096];
    // The game is played from inside the data folder; the starting folder is kept so that a
    // relative OUT_DIR still means what the caller typed.
    if (!getcwd(here, sizeof here) || chdir(argv[1]) != 0) return 2;
    std::string error;
    const std::vector<Frame> frames = kh::bench::PlayFrames(error);
    if (frames.empty() || chdir(here) != 0) {
        std::fprintf(stderr, "paint_dump: %s\n", error.c_str());
        return 1;
    }
    const int lines = std::atoi(argv[3]), columns = std::atoi(argv[4]);
    // Text that is no number reads as 0 and is raised to 1; a stride of 0 would never end the loop
    // in Dump.
    const auto every = static_cast<std::size_t>(std::max(1, std::atoi(argv[5])));
    int status = 0;
    for (int i = 6; i < argc; ++i) {
        // A type that fails sets the exit status but does not stop those after it.
        if (!Dump(argv[2], argv[i], lines, columns, frames, every, useBound)) {
            std::fprintf(stderr, "paint_dump: %s: unknown, or its files cannot be written\n",
                         argv[i]);
            status = 1;
        }
    }
    return status;
}
