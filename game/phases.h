#pragma once
// The three phases of an episode and the close of a game. Each works on the game state alone.

namespace kh {

// Buying empty cassettes, cola for the fans, fans joining and leaving, small losses, and the
// fans filling cassettes. Ends with a key wait.
void BeforeBroadcast();

// The recording mini-game: times the start and end of the broadcast and sets `plussa`.
void Recording();

// Selling full cassettes, random events, the two early ends and the price chart offer.
void AfterBroadcast();

// Money left, rating, score entry, score screen and the replay prompt. True to play again.
bool EndOfGame();

}  // namespace kh
