#pragma once

namespace kh {

// Sets up a new game: colours, the starting business and the two price curves.
void NewGame();

// One episode: curves advance, header and status panel, then the three phases.
void PlayEpisode();

// Games one after another until the player declines a replay.
void PlayGames();

// Whether a game is under way: from its start until its score screen, where its result is in
// the table. Leaving then throws something away; at the intro or the replay question not.
bool GameInProgress();
void SetGameInProgress(bool playing);

}  // namespace kh
