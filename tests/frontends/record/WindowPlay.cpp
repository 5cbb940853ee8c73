// Plays the committed window games (tests/frontends/record/played/window-*.rec) in the window on
// SDL's offscreen driver, a WindowPlayer reading the screen and pressing the keys, and writes each
// recording with the score list it left to OUT.
//
//   window_play DATA_DIR OUT [season|two-games|give-up|no-fans]...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/frontends/record/WindowGames.h"

namespace {

// Ties a name to a way of playing and a seed. The name serves both as the command-line word and as
// part of the output file's name, as in window-season.rec.
struct Game {
    const char* name;
    kh::test::WindowGame game;
    std::uint32_t seed;
};

// Games run in the order of this table, whatever the order of the arguments.
constexpr Game kGames[] = {
    {"season", kh::test::WindowGame::kSeason, 41},
    {"two-games", kh::test::WindowGame::kTwoGames, 42},
    {"give-up", kh::test::WindowGame::kGivesUp, 43},
    {"no-fans", kh::test::WindowGame::kLosesFans, 31},
};

// A file that cannot be opened leaves the stream failed, so the result is false.
bool Save(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_play DATA_DIR OUT [GAME...]\n");
        return 2;
    }
    // With exactly three arguments the range is empty, and an empty list selects every game.
    const std::vector<std::string> only(argv + 3, argv + argc);
    int failed = 0;
    for (const Game& g : kGames) {
        if (!only.empty() && std::find(only.begin(), only.end(), g.name) == only.end()) continue;
        const kh::test::PlayedInWindow played =
            kh::test::PlayInWindowRecorded(g.game, g.seed, argv[1]);
        // A game that went wrong writes no files, but the remaining ones are still played and the
        // exit status becomes 1. A failed save, by contrast, ends the run at once with 2.
        if (played.status != 0 || !played.trouble.empty()) {
            std::fprintf(stderr, "%s: status %d %s\n", g.name, played.status,
                         played.trouble.c_str());
            ++failed;
            continue;
        }
        const std::string base = std::string(argv[2]) + "/window-" + g.name;
        if (!Save(base + ".rec", played.recording) || !Save(base + ".scores", played.scores)) {
            std::perror(base.c_str());
            return 2;
        }
        // A check is counted by the newline before it; stepping `at` by one keeps the search from
        // finding the same match again.
        std::size_t checks = 0;
        for (std::size_t at = 0; (at = played.recording.find("\ncheck ", at)) != std::string::npos;
             ++at)
            ++checks;
        std::printf("%s: %zu bytes, %zu checks\n", g.name, played.recording.size(), checks);
    }
    return failed ? 1 : 0;
}
