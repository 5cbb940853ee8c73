// Replays the game's frames through the terminal painter into a byte counter, next to the
// least bytes any change-only renderer needs for them: per kind of frame, median and 90th
// percentile, for a 256-colour and an 8-colour terminal.
//     terminal_bytes DATA_DIR
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/GameFrames.h"
#include "bench/LeastBytes.h"
#include "frontends/terminal/Glyphs.h"
#include "frontends/terminal/Painter.h"

namespace {

using kh::bench::Frame;

// Takes its own copy to sort, so the caller's order survives. The index is rounded down: of 10
// values, p = 50 picks the sixth smallest and p = 90 the largest. No values give 0, and the clamp
// matters only from p = 100 up.
std::size_t Percentile(std::vector<std::size_t> v, int p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * static_cast<std::size_t>(p) / 100)];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: terminal_bytes DATA_DIR\n");
        return 2;
    }
    std::setlocale(LC_ALL, "C.UTF-8");
    std::string error;
    const std::vector<Frame> frames = kh::bench::PlayFrames(error);
    if (frames.empty()) {
        std::fprintf(stderr, "terminal_bytes: %s\n", error.c_str());
        return 1;
    }
    // The kinds hold indices into `frames`, which also fit `sent` and `bound`.
    const kh::bench::FrameKinds kinds = kh::bench::SortFrames(frames);
    std::printf("%-16s %-28s %7s %7s %7s %7s %7s %7s\n", "terminal", "frames", "sent", "least",
                "ratio", "sent90", "least90", "ratio");
    for (const char* type : {"xterm-256color", "xterm"}) {
        kh::terminal::TerminalCodes codes;
        if (!kh::terminal::TerminalCodes::ForType(type, codes)) {
            std::fprintf(stderr, "terminal_bytes: terminfo has no %s\n", type);
            return 1;
        }
        const auto scheme = kh::terminal::ColorScheme::For(codes.colours, codes.pairs);
        const kh::terminal::CellLooks looks(
            scheme, kh::terminal::GlyphTable(kh::terminal::GlyphSet::Unicode));
        // The painter and the bound both carry state from one frame to the next, so each terminal
        // type gets a fresh pair, and both are fed every frame in order, including frames that
        // belong to no reported kind. Skipping one would change the cost of the next.
        kh::terminal::Painter painter(codes, looks);
        painter.Resize(kh::kTallScreenRows, kh::kScreenColumns);
        kh::bench::LeastBytes least(codes, looks);
        std::vector<std::size_t> sent(frames.size()), bound(frames.size());
        std::string out;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // Emptied first, so that the size taken below is this frame's alone.
            out.clear();
            painter.Paint(frames[i].View(), out);
            sent[i] = out.size();
            bound[i] = least.Frame(frames[i].View());
            // Setting KH_SHOW_ONE to any value, even an empty one, also prints what was sent for
            // each one-cell frame.
            if (std::getenv("KH_SHOW_ONE") &&
                std::find(kinds.oneCell.begin(), kinds.oneCell.end(), i) != kinds.oneCell.end()) {
                std::string shown;
                // Escape bytes are spelled out, or the terminal showing this report would act on
                // them.
                for (char ch : out) {
                    if (ch == 27)
                        shown += "\\e";
                    else
                        shown += ch;
                }
                std::printf("frame %zu at %llu: %zu bytes: %s\n", i,
                            (unsigned long long)frames[i].at, out.size(), shown.c_str());
            }
        }
        const auto row = [&](const char* name, const std::vector<std::size_t>& which) {
            std::vector<std::size_t> s, b;
            for (std::size_t i : which) {
                s.push_back(sent[i]);
                b.push_back(bound[i]);
            }
            const auto ratio = [](std::size_t x, std::size_t y) {
                // A bound of 0 bytes gives a ratio of 0 instead of a division by zero; a kind with
                // no frames prints as zeros the same way.
                return y ? static_cast<double>(x) / static_cast<double>(y) : 0.0;
            };
            char label[64];
            std::snprintf(label, sizeof label, "%s (%zu)", name, which.size());
            // Each ratio divides two percentiles and is not a percentile of the frames' own
            // ratios. Sent 30 and 20 against least 10 and 20 gives medians 30 and 20, so 1.50,
            // though the frames' ratios are 3 and 1.
            std::printf("%-16s %-28s %7zu %7zu %7.2f %7zu %7zu %7.2f\n", type, label,
                        Percentile(s, 50), Percentile(b, 50),
                        ratio(Percentile(s, 50), Percentile(b, 50)), Percentile(s, 90),
                        Percentile(b, 90), ratio(Percentile(s, 90), Percentile(b, 90)));
        };
        row("intro scroller", kinds.intro);
        row("number entry step", kinds.prompt);
        row("recording tick", kinds.recording);
        row("one cell changed", kinds.oneCell);
    }
    return 0;
}
