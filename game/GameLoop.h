#pragma once

namespace kh {

// Sets up a new game: colours, the starting business and the two price curves.
void NewGame();

// One episode: curves advance, header and status panel, then the three phases.
void PlayEpisode();

// Games one after another until the player declines a replay.
void PlayGames();

}  // namespace kh
