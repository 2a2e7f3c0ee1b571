#pragma once
// Where a line of PGN stops being tags for the command line's reader: the rule that reader
// splits a game's text by and that the tag decoder lays its lines out by, in one home.
#include <string_view>

// The first byte of a line that begins a move text and so ends a tag section: a move number,
// a result, a comment or a variation.
inline bool OpensMoveText(char C) {
  return (C >= '0' && C <= '9') || C == '*' || C == '{' || C == ';' || C == '(';
}

// True for a word that names a square, a file letter and a rank digit together, as every
// move but castling does ("Sf3", "exd6ep").
bool NamesASquare(std::string_view Word);

// True when some "]" of Line has text after it that is not another "[": the line may hold
// more than tag pairs after one (a tag line of pairs alone is "[A "b"]" or "[A "b"] [C "d"]").
bool TextAfterBracket(std::string_view Line);

// True for text after a line's tag pairs (blanks before it dropped) that begins a move text:
// what opens one (a result among them), or a first word that names a square or castles. Other text is
// text of the tag section.
bool BeginsMovesAfterTags(std::string_view Rest);
