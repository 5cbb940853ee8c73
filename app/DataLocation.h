#pragma once
// Where a run finds the game's data files and where it keeps the score list. The lookup
// takes everything it depends on as values, so that any situation can be set up in a test.
#include <array>
#include <string>
#include <vector>

namespace kh {

inline constexpr std::array<const char*, 4> kDataFiles = {"GFX.PZX", "GFX2.PZX", "KHUMA.DOC",
                                                          "TARINA.TXT"};
inline constexpr const char* kScoreFileName = "SCORES.DAT";

struct LookupInput {
    std::string currentDir;     // absolute
    std::string installedDir;   // absolute; empty when the executable's place is unknown
    std::string dataDirOption;  // --data-dir as given, empty when not given
    std::string scoresOption;   // --scores as given
    std::string xdgDataHome;    // the environment's, empty when unset
    std::string home;           // HOME, or the account's home when HOME is unset
};

struct Place {
    std::string path;
    std::string what;  // "current directory", ...
};

struct RunFiles {
    std::string dataDir;  // absolute
    bool dataInCurrentDir = false;
    // As the score table opens it: the bare name when it lies beside data found in the
    // current directory (the old way), otherwise absolute.
    std::string scoreFile;
    // The player's own folder for the list, made by the first save that needs it; empty when
    // none.
    std::string scoreFolder;
    // Why the run has no place for the list (the game is played all the same).
    std::string noScores;
    std::vector<Place> lookedIn;
    // Set when the run cannot start. `missingPicture` is the picture the old game would
    // have missed first, when no place holds the data at all.
    std::string error;
    std::string missingPicture;
};

RunFiles LocateRunFiles(const LookupInput& in);

// The data folder of an installed game, relative to the executable at `exe`: the install
// lays the game out in <prefix>/games and the data in <prefix>/share/games/kasettihuma.
std::string InstalledDataDir(const std::string& exe);

}  // namespace kh
