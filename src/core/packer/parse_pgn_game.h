#pragma once
// One game's PGN text taken apart: its tag section's lines, the words of its main line as the
// move line holds them, and what else the move text holds, in the form the extra tag keeps.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/codec/game_annotations.h"
#include "core/packer/any_pgn_game.h"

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

// Takes Text (one game, from NextGameText; FirstLine its first line's number) apart into Out.
// Strip: comments, variations and glyphs are left out of Notes. False, with Why set, for move
// text that could not come back whole: a comment or variation left open, a closing bracket
// with nothing open, text after the result.
bool ParsePgnGame(std::string_view Text, int64_t FirstLine, bool Strip, ParsedGameRec& Out,
                  GameRejectRec& Why);
