#pragma once
// The games a pack pass stores for the volume it reads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/packed_format.h"

// One stored game: its two packed sections, NUL-terminated; null when empty (an absent text
// reads and writes as an empty line).
struct GameRec {
  std::unique_ptr<char[]> TagLine;
  std::unique_ptr<char[]> MoveLine;
  // A game stored in more than one record (continuation_records.h): the packed tag lines of
  // its continuation records, each followed by an empty move line. Null for nearly every game.
  std::unique_ptr<std::vector<std::string>> More;
};

struct GameListRec {
  std::unique_ptr<std::unique_ptr<GameRec>[]> GameList;  // MaxGames slots; game i at [i - 1]
  int16_t GameCount = 0;
};

// Makes the MaxGames empty slots of a fresh list.
inline void InitGameList(GameListRec& Games) {
  Games.GameList = std::make_unique<std::unique_ptr<GameRec>[]>(MaxGames);
}

// Game G (1 to GameCount).
inline GameRec& Game(GameListRec& Games, int G) { return *Games.GameList[G - 1]; }

// Releases every stored game, also one begun after the last counted, and counts none: the
// list is ready for the next volume. Games are stored from the list's start, so the slots past
// the one after the last counted are empty.
inline void ClearGames(GameListRec& Games) {
  const int Held = Games.GameCount < MaxGames ? Games.GameCount + 1 : MaxGames;
  for (int G = 0; G < Held; ++G) Games.GameList[G].reset();
  Games.GameCount = 0;
}
