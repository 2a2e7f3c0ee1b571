#pragma once
// The common game of a volume with a layout, laid out in one pass: a game with no extra tag,
// whose move text holds nothing but moves and its result. It needs no canonical text between
// its decoded lines and its laid-out bytes, and no list of its words.
#include <cstddef>
#include <string_view>

#include "core/codec/layout_rule.h"

// The bytes LayOutPlainGame may write for a tag section and a move text of these lengths:
// tag lines keep their length, a line end is at most two bytes, the gaps at most three lines
// each; a word of move text gains at most its move number (of at most Digits digits and its
// dot) and two separators of at most three bytes.
constexpr size_t PlainLayoutRoom(size_t TagLen, size_t MoveLen) {
  size_t Digits = 1;
  for (size_t N = MoveLen + 1; N >= 10; N /= 10) ++Digits;
  return TagLen + 2 + 7 * 2 + (MoveLen + 1) * (Digits + 7);
}

// Writes at Out (PlainLayoutRoom bytes) what LayoutBaseTextOf then LayOutGame (no edits)
// append for the decoded tag section Tags and move text Moves, and sets Len, when the game is
// one this pass takes: Tags holds no extra tag and no empty line, and every word of Moves is
// a move number, a move (a letter, then letters, digits and "-=+#") or, last, a result.
// False for any other game, with Out unspecified: the caller lays it out the plain way.
bool LayOutPlainGame(std::string_view Tags, std::string_view Moves, const LayoutRuleRec& Rule,
                     char* Out, size_t& Len);
