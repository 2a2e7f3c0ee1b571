#pragma once
// One game's PGN text taken apart by the reader of games of any layout: its tag section's
// lines, the words of its main line as the move line holds them, and what else the move text
// holds, in the form the extra tag keeps. Its text views point into the game's text. A pack
// worker keeps one in its record, so that its lists keep their room from game to game.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "core/codec/game_annotations.h"

struct TagTextLineRec {
  std::string_view Text;  // as the input holds it, without its line end
  int64_t LineNo = 0;
};

struct ParsedGameRec {
  std::vector<TagTextLineRec> TagLines;
  // The move line's words: main-line moves in the move alphabet as they stand, "--" for a
  // null move written otherwise, and the result last when there is one ("*" is none).
  std::vector<std::string_view> MoveWords;
  GameAnnotations Notes;  // all but ExactTags, which come from the tag lines
  bool HasMoveText = false;
};

// Game made as a fresh ParsedGameRec, its two lists emptied but keeping their room.
inline void ResetParsedGame(ParsedGameRec& Game) {
  std::vector<TagTextLineRec> Lines = std::move(Game.TagLines);
  std::vector<std::string_view> Words = std::move(Game.MoveWords);
  Lines.clear();
  Words.clear();
  Game = ParsedGameRec{};
  Game.TagLines = std::move(Lines);
  Game.MoveWords = std::move(Words);
}
