#include "scores/ScoreTable.h"

namespace kh {

Name names[10];

// Not built yet: the table stays as it is at program start.
void LoadScores() {}
void SaveScores() {}
bool Qualifies(std::int32_t, bool) {
    return false;
}
void InsertScore(const char*, std::int32_t) {}

}  // namespace kh
