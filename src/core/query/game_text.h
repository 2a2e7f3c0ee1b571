#pragma once
// A game's text as the unpack pass writes it, read: its tag section, its own tags and the
// moves of its main line. The front ends build their records of a game from these.
#include <string>
#include <string_view>
#include <vector>

#include "core/codec/tag_pairs.h"

// The tag lines of Game and the empty line after them, as they stand (the empty lines before
// them left out); the whole of Game when no empty line ends them.
std::string_view TagSection(std::string_view Game);
void AppendTagSection(std::string_view Game, std::string& Out);
// The tag pairs of a tag section but the extra tags that end a packed one (the pass writes
// them only into a game it could not restore): the game's own tags, in order.
std::vector<TagPairRec> GameTags(std::string_view Section);
// What follows the tag section: the move text and the result.
std::string_view MoveTextOf(std::string_view Game);

// The moves of a game's main line (SAN, move numbers, results, comments, glyphs and
// variations taken off), with the clock ([%clk h:mm:ss]) and evaluation ([%eval x]) of the
// comments after each; empty where a move has none.
struct MainLineRec {
  std::vector<std::string_view> Moves;
  std::vector<std::string_view> Clocks;
  std::vector<std::string_view> Evals;
};
MainLineRec ReadMainLine(std::string_view MoveText);
