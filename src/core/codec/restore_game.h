#pragma once
// Puts a game's annotations back: the unpacker's text of a game that carries the extra tag
// (annotation_tag.h) becomes the game as it was packed, in the unpacker's layout.
#include <string>
#include <string_view>
#include <vector>

#include "core/codec/tag_pairs.h"

// The quick test that lets every other game pass untouched: true when the last line of Tags,
// a decoded tag section, begins with the extra tag. Only then can RestoreGame take the game.
bool MayHoldAnnotationTag(std::string_view Tags);
// The same test on that last line alone, when its start is known.
bool BeginsWithAnnotationTag(std::string_view LastLine);

// Tags: the decoded tag section text of one game (CR LF lines, as the tag decoder writes it);
// Moves: its decoded move text (CR LF lines, as the move decoder writes it). When the last tag
// pairs of Tags are extra tags, writes into Out the whole game as the unpacker writes a game:
// its tags with their exact values and without the extra tags, one to a line, an empty line,
// the move text with every annotation in place (render_annotated_moves.h), numbered from its
// first move, its result, and an empty line; each line ended by CR LF (a game with nothing in
// its move text gets neither move text nor the empty line after it); and returns true.
// False when Tags holds no extra tag, or last tags of that name whose value is not of the
// tag's coding (another program's tag: the game is written as it was decoded); or when the
// tag reads but does not fit the game (Damaged set). Out is untouched then.
bool RestoreGame(std::string_view Tags, std::string_view Moves, std::string& Out, bool& Damaged);
// The same when the caller has found Pairs, FindTagPairs's of Tags.
bool RestoreGame(std::string_view Tags, const std::vector<TagPairRec>& Pairs,
                 std::string_view Moves, std::string& Out, bool& Damaged);
