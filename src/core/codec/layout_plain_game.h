#pragma once
// The common game of a volume with a layout, laid out in one pass: a game with no extra tag,
// whose move text holds nothing but moves and its result. It needs no canonical text between
// its decoded lines and its laid-out bytes.
#include <string>
#include <string_view>

#include "core/codec/layout_rule.h"

// Appends to Out what LayoutBaseTextOf then LayOutGame (no edits) append for the decoded tag
// section Tags and move text Moves, when the game is one this pass takes: Tags holds no extra
// tag and no empty line, and every word of Moves is a move number, a move (a letter, then
// letters, digits and "-=+#") or, last, a result. False, with Out untouched, for any other
// game: the caller lays it out the plain way.
bool LayOutPlainGame(std::string_view Tags, std::string_view Moves, const LayoutRuleRec& Rule,
                     std::string& Out);
