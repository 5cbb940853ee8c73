#pragma once
// The ten best results, in memory for the whole run, and their file "SCORES.DAT": the
// memory image of the table, ten records of 24 bytes (20-byte name, 32-bit little-endian
// money), no header.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/ScoreFileImage.h"

namespace kh {

struct Name {
    char nimi[20];  // CP437, zero-terminated, at most 19 characters
    std::int32_t money;
};
using NAME = Name;
static_assert(sizeof(Name) == 24);

// The name of a row nobody has won yet, in code page 437, as the file holds it.
inline constexpr const char* kDefaultName = " - Ei Yksik\x84\x84n -";

// The score subsystem's program-wide values, as at start-up: an empty table, not read yet,
// and its file in the current directory.
struct ScoreState {
    Name names[10] = {};  // best first
    bool loaded = false;  // LoadScores has run
    // ...and found a file it could not read (no permission, a FIFO, a directory): a list this
    // run never saw, which the save must not write over.
    bool unreadable = false;
    std::string fileName = "SCORES.DAT";
    std::string folder;  // made, if missing, by the first save: the player's own folder
    bool saving = true;  // a replay leaves the player's file alone
    std::optional<ScoreFileImage> preset;  // what the next load takes instead of the file
    // What the list held when this run last read or wrote it (nothing: no list), and whether
    // the table in memory is that list plus `pending`: a preset table is not.
    std::optional<std::vector<std::uint8_t>> kept;
    bool fromList = false;
    // The table shown is one given instead of the list (a recording's): saves put this run's
    // results into the list, but what the game shows stays what the recording showed.
    bool presetShown = false;
    // The results this run inserted since then, in order: what a save adds to a list that
    // another run has changed meanwhile.
    std::vector<Name> pending;
    std::size_t merging = 0;  // how many of them the save under way took
};
extern ScoreState scoreState;

inline Name (&names)[10] = scoreState.names;

// Where the table is read from and written to: "SCORES.DAT" in the current directory unless
// set before the load.
void SetScoreFile(std::string path);
// The folder the file lives in, made only when a save needs it, so that a run that never
// saves (help, a refused start, a replay) leaves nothing behind.
void SetScoreFolder(std::string folder);
const std::string& ScoreFile();

void LoadScores();
// Writes the table over the file, or says it could not; does nothing before LoadScores. When
// another run has changed the list since this one read or wrote it, this run's own results
// are put into the list as it is now instead (the same qualifying and insertion rules).
void SaveScores();
// The same right after a name entry, in silence: a crash before the exit keeps the result,
// and a failure is told by the exit's save.
void SaveEnteredScore();

// Where a save keeps the list: the file unless set. A store reads what the list holds now,
// takes MergeScores of it, keeps that and calls ScoresKept; false when it could not.
using ScoreStore = bool (*)();
void SetScoreStore(ScoreStore store);
// The table to keep, given the list as it is now (`now` null: there is none).
ScoreFileImage MergeScores(const std::uint8_t* now, std::size_t size);
// The store kept `image`, what MergeScores gave: it is now what this run last wrote.
void ScoresKept(const ScoreFileImage& image);
// Whether this run holds results no save has kept yet.
bool UnsavedScores();

// The table LoadScores would give now, read without loading it.
ScoreFileImage PeekScores();
// The next LoadScores takes this table instead of reading the file.
void PresetScores(const ScoreFileImage& image);
// A replay plays against a recorded table and must leave the player's file alone.
void NeverSaveScores();

bool Qualifies(std::int32_t money, bool aborted);
void InsertScore(const char* name, std::int32_t money);

}  // namespace kh
