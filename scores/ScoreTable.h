#pragma once
// The ten best results, in memory for the whole run, and their file "SCORES.DAT": the
// memory image of the table, ten records of 24 bytes (20-byte name, 32-bit little-endian
// money), no header.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kh {

struct Name {
    char nimi[20];  // CP437, zero-terminated, at most 19 characters
    std::int32_t money;
};
using NAME = Name;
static_assert(sizeof(Name) == 24);

// The name of a row nobody has won yet, in code page 437, as the file holds it.
inline constexpr const char* kDefaultName = " - Ei Yksik\x84\x84n -";

// Recordings carry the table a game started from, as the file's 240 bytes.
using ScoreFileImage = std::array<std::uint8_t, 240>;

// The score subsystem's program-wide values, as at start-up: an empty table, not read yet,
// and its file in the current directory.
struct ScoreState {
    Name names[10] = {};  // best first
    bool loaded = false;  // LoadScores has run
    // ...and found a file it could not read (no permission, a FIFO, a directory): a list this
    // run never saw, which the save must not write over.
    bool unreadable = false;
    std::string fileName = "SCORES.DAT";
    bool saving = true;                    // a replay leaves the player's file alone
    std::optional<ScoreFileImage> preset;  // what the next load takes instead of the file
};
extern ScoreState scoreState;

inline Name (&names)[10] = scoreState.names;

// Where the table is read from and written to: "SCORES.DAT" in the current directory unless
// set before the load.
void SetScoreFile(std::string path);
const std::string& ScoreFile();

void LoadScores();
// Writes the table over the file, or says it could not; does nothing before LoadScores.
void SaveScores();

// The table LoadScores would give now, read without loading it.
ScoreFileImage PeekScores();
// The next LoadScores takes this table instead of reading the file.
void PresetScores(const ScoreFileImage& image);
// A replay plays against a recorded table and must leave the player's file alone.
void NeverSaveScores();

bool Qualifies(std::int32_t money, bool aborted);
void InsertScore(const char* name, std::int32_t money);

}  // namespace kh
