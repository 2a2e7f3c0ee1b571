#pragma once
// Puts a game's annotations back: the unpacker's text of a game that carries the extra tag
// (annotation_tag.h) becomes the game as it was packed, in the unpacker's layout.
#include <string>
#include <string_view>

// Tags: the decoded tag section text of one game (CR LF lines, as the tag decoder writes it);
// Moves: its decoded move text (CR LF lines, as the move decoder writes it). When Tags holds
// the extra tag, writes into Out the whole game: its tags with their exact values and without
// the extra tag, one to a line, an empty line, the move text with every annotation in place,
// numbered from its first move, its result, each line ended by CR LF; and returns true.
// False when Tags holds no extra tag (Out untouched), or when the extra tag is damaged or does
// not fit the moves (Damaged set, Out untouched).
bool RestoreGame(std::string_view Tags, std::string_view Moves, std::string& Out, bool& Damaged);
