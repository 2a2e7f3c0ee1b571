#pragma once
// The move text of a game written back from its main line and its annotations, in the
// unpacker's layout.
#include <string>
#include <string_view>
#include <vector>

#include "core/codec/game_annotations.h"

// The suffix glyphs that a move carries with no blank before them ("e4!").
inline constexpr std::string_view SuffixGlyphs[] = {"!", "?", "!!", "??", "!?", "?!"};
bool IsSuffixGlyph(std::string_view Word);

// Appends to Out the move text of the main line Moves (stand-ins as the move line holds them)
// ended by Result (empty: none) and annotated by A: every line ended by CR LF, nothing when
// there is nothing to write. False, with Out unspecified, when A does not fit Moves (its
// interludes are not one per place, a spelling names no move, a result besides "*").
//
// The layout: White's moves numbered "12.e4" as the decoder numbers them, from A.FirstMove;
// Black's move "12... e5" when it is the first, or follows an interlude that holds more than
// a suffix glyph. A suffix glyph is glued to its move, every other word of an interlude
// stands after one blank. A line breaks at a blank once it holds WrapColumn characters, or
// before a word that would take it past LineCap, but never before a word beginning with "%"
// (it would read as an escape line); a ";" comment ends its line.
bool RenderAnnotatedMoves(const std::vector<std::string_view>& Moves, std::string_view Result,
                          const GameAnnotations& A, std::string& Out);
