// Replays the game's frames through the terminal painter into a byte counter, next to the
// bound (TerminalBound, written apart from the painter): per kind of frame the median and the
// sum, and over a whole recorded game, for the terminals players use most.
//     terminal_bytes DATA_DIR [RECORDING]
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/GameFrames.h"
#include "bench/TerminalBound.h"
#include "frontends/terminal/CellLooks.h"
#include "frontends/terminal/Glyphs.h"
#include "frontends/terminal/Painter.h"

namespace {

using kh::bench::Frame;
namespace t = kh::terminal;

constexpr const char* kTypes[] = {"xterm-256color", "xterm", "screen-256color", "tmux-256color",
                                  "linux"};

// Takes a copy because sorting would break the frame order the caller's list is indexed by. An
// even count gives the upper of the middle two: 1, 2, 3, 4 gives 3.
std::size_t Median(std::vector<std::size_t> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The two lists run in step: entry i of each is the byte count for frame i of the sequence given
// to Count.
struct Counts {
    std::vector<std::size_t> sent, bound;
};

// Sends every frame through both renderers in order. Each works from what it left on its own
// terminal, so a frame's cost depends on those before it, and skipping one would change the next
// count. An unknown type returns false with `counts` untouched.
bool Count(const char* type, const std::vector<Frame>& frames, Counts& counts) {
    t::TerminalCodes codes;
    if (!t::TerminalCodes::ForType(type, codes)) return false;
    const auto scheme = t::ColorScheme::For(codes.colours, codes.pairs);
    const auto table = t::GlyphTable(t::GlyphSet::Unicode);
    const t::CellLooks looks(scheme, table);
    t::Painter painter(codes, looks);
    // The bound draws for 80 columns and the screen's full height, so the painter gets the same
    // size to keep the counts comparable.
    painter.Resize(kh::kTallScreenRows, kh::kScreenColumns);
    const auto bytes = t::GlyphBytes(table);
    kh::bench::TerminalBound bound(codes, scheme, {bytes.begin(), bytes.end()});
    std::string out;
    for (const Frame& f : frames) {
        out.clear();
        painter.Paint(f.View(), out);
        counts.sent.push_back(out.size());
        out.clear();
        bound.Frame(f.View(), out);
        counts.bound.push_back(out.size());
    }
    return true;
}

// A bound of zero bytes prints as 0.00 instead of dividing by zero.
double Ratio(std::size_t a, std::size_t b) {
    return b ? static_cast<double>(a) / static_cast<double>(b) : 0.0;
}

// The first ratio is between the two medians and the second between the two sums; neither is an
// average of ratios per frame. Medians of 30 sent and 20 bound print 1.50.
void Line(const char* type, const char* what, std::size_t n, std::size_t sent, std::size_t bound,
          std::size_t sentSum, std::size_t boundSum) {
    char label[64];
    std::snprintf(label, sizeof label, "%s (%zu)", what, n);
    std::printf("%-16s %-26s %8zu %8zu %6.2f %10zu %10zu %6.2f\n", type, label, sent, bound,
                Ratio(sent, bound), sentSum, boundSum, Ratio(sentSum, boundSum));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: terminal_bytes DATA_DIR [RECORDING]\n");
        return 2;
    }
    std::string recording;
    if (argc == 3) {
        // Read before the change of folder below, so a relative path counts from where the program
        // was started.
        std::ifstream in(argv[2], std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        recording = text.str();
        // Only a file that could not be opened or read ends the run here. A readable but empty one
        // passes and is then treated as if no recording had been given.
        if (!in && recording.empty()) {
            std::fprintf(stderr, "terminal_bytes: cannot read %s\n", argv[2]);
            return 1;
        }
    }
    if (chdir(argv[1]) != 0) {
        std::fprintf(stderr, "terminal_bytes: no folder %s\n", argv[1]);
        return 2;
    }
    std::setlocale(LC_ALL, "C.UTF-8");
    std::string error;
    const std::vector<Frame> frames = kh::bench::PlayFrames(error);
    if (frames.empty()) {
        std::fprintf(stderr, "terminal_bytes: %s\n", error.c_str());
        return 1;
    }
    std::vector<Frame> game;
    if (!recording.empty()) {
        game = kh::bench::PlayFramesOf(recording, error);
        if (game.empty()) {
            std::fprintf(stderr, "terminal_bytes: the recording: %s\n", error.c_str());
            return 1;
        }
    }
    // The kinds hold indexes into `frames`, and so into the counts taken from it.
    const kh::bench::FrameKinds kinds = kh::bench::SortFrames(frames);
    std::printf("%-16s %-26s %8s %8s %6s %10s %10s %6s\n", "terminal", "frames", "sent", "bound",
                "ratio", "sent, sum", "bound, sum", "ratio");
    for (const char* type : kTypes) {
        Counts c, whole;
        // The recorded game gets its own Count call, and with it a fresh painter and bound, so
        // nothing carries over from the first sequence.
        if (!Count(type, frames, c) || (!game.empty() && !Count(type, game, whole))) {
            std::fprintf(stderr, "terminal_bytes: terminfo has no %s\n", type);
            return 1;
        }
        // Gathers the counts of one kind after the whole sequence was painted: indexes 4 and 9
        // pick those two frames' bytes, each still measured against the frame that really came
        // before it.
        const auto kind = [&](const char* name, const std::vector<std::size_t>& which) {
            std::vector<std::size_t> s, b;
            std::size_t ss = 0, bs = 0;
            for (std::size_t i : which) {
                s.push_back(c.sent[i]);
                b.push_back(c.bound[i]);
                ss += c.sent[i];
                bs += c.bound[i];
            }
            Line(type, name, which.size(), Median(s), Median(b), ss, bs);
        };
        kind("intro scroller", kinds.intro);
        kind("number entry step", kinds.prompt);
        kind("recording tick", kinds.recording);
        kind("one cell changed", kinds.oneCell);
        // The whole game is summed over every frame, with no sorting into kinds.
        if (!game.empty()) {
            std::size_t ss = 0, bs = 0;
            for (std::size_t i = 0; i < game.size(); ++i) {
                ss += whole.sent[i];
                bs += whole.bound[i];
            }
            Line(type, "whole recorded game", game.size(), Median(whole.sent), Median(whole.bound),
                 ss, bs);
        }
    }
    return 0;
}
