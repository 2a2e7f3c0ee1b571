#pragma once
// One packed game as the text its layout is measured against, and that text laid out as the
// input held it. The packer measures each game's exceptions on the very text the unpacker
// renders, so the two sides cannot drift apart.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/codec/layout_field.h"

// The game whose packed tag line and move line are given (without their line ends) as the
// layout starts from: its tags with their exact values and without the extra tags, an empty
// line, its annotated move text (render_annotated_moves.h) and an empty line, CR LF lines,
// into Canonical; its layout field, if any, into Field (Current: the rule in force before
// the game, null when none). False when the game is not one the layout takes (a line the
// one-pass decoders do not take, an extra tag that does not read or fit): it is then written
// as the unpacker always writes it.
bool LayoutBaseText(std::string_view TagLine, std::string_view MoveLine, std::string& Canonical,
                    LayoutFieldRec& Field, const LayoutRuleRec* Current);

// The same for a game's decoded tag text and move text (a game of continuation records
// joined as one section, codec/continuation_records.h).
bool LayoutBaseTextOf(std::string_view Tags, std::string_view Moves, std::string& Canonical,
                      LayoutFieldRec& Field, const LayoutRuleRec* Current);

// A packed move line decoded as LayoutBaseText decodes it; false when it does not decode.
bool DecodeLayoutMoveLine(std::string_view MoveLine, std::string& Moves);

// Appends to Out the game laid out: Canonical rendered by Rule, then Edits applied. False
// when an edit does not fit the text.
bool LayOutGame(std::string_view Canonical, const LayoutRuleRec& Rule,
                const std::vector<LayoutEditRec>& Edits, std::string& Out);
