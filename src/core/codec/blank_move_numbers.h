#pragma once
// Removing move numbers from a line of move text.
#include "core/dictionary/token_code.h"
#include "core/textutil/short_str.h"

// Goes through the line from its first character: stops at the first byte of Reserved and
// gives its position (from 1); on the way each "." becomes a blank, and so do the digits
// directly before it. 0 when the whole line passed. "12." and "12..." vanish; "1.e4" leaves
// "  e4".
int BlankMoveNumbers(StrRef Line, const ByteSet& Reserved);

// What BlankMoveNumbers followed by CleanBlanks makes of a blank-clean line, in one pass.
// The pass packs a line without it (PackMoveLineInto) and strips it only where a refusal
// shows it; the tests hold the one to the other.
// False, with the line untouched, when the line holds a byte of Reserved.
bool StripMoveNumbers(StrRef Line, const ByteSet& Reserved);
