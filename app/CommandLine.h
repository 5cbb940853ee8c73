#pragma once
// The port's own options. The game itself takes none; these pick a front-end and make runs
// repeatable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kh {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool window = false;
    std::optional<std::uint32_t> seed;
    std::string keys;     // key script of a headless run
    std::string screen;   // where a headless run writes the screen as text
    std::string cells;    // ... and as raw cells
    std::string png;      // ... and as a picture in the CP437 font
    std::string dataDir;  // where the data files are, instead of looking for them
    std::string scores;   // the score list's file, instead of the usual place
    std::string lang;     // a language code the build has; empty: the locale's, or Finnish headless
    std::string record;   // the game is written there as a key script with checks
    std::string replay;   // a recording played back on a visible front-end
    double speed = 1;     // of the replay: 2 twice as fast, 0 without pauses
};

struct ParsedOptions {
    Options options;
    std::string error;  // one line naming the bad option or value; empty when all is well
};

ParsedOptions ParseCommandLine(const std::vector<std::string>& args);

extern const char* const kUsage;
extern const char* const kVersion;  // the build's version, as the package has it

struct RunFiles;
// The usage lines, this run's data folder and score file, the keys, the exit statuses.
std::string HelpText(const RunFiles& files);

}  // namespace kh
