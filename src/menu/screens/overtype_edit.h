#pragma once
// The overtype line editor: the answer is typed under the shown value and laid over it
// column by column (a character replaces, a blank keeps, a "*" blanks).
#include <string_view>

#include "core/vorlane.h"

// Shown when a typed line holds an escape sequence: such a line never becomes a name.
inline constexpr std::string_view CursorKeysRefused =
    " Cursor keys do not work here: type the changes under the name";

// Value becomes the accepted text, or exactly "*" or "Q" for those single-character answers.
// The answer is laid over the value as shown, where a byte shown as \xNN takes four columns.
void OvertypeEdit(std::string_view Title, ShortStr<63>& Value);
// The same with the draw (0 to 19) that decides whether the truncation hint shows (it shows
// for 10): tests pass it, the editor above draws it.
void OvertypeEdit(std::string_view Title, ShortStr<63>& Value, int HintDraw);
// A fresh draw from 0 to 19, from a generator seeded by the clock.
int DrawHint();
// True when a typed line holds an escape byte (what cursor and function keys send).
bool HoldsEscape(std::string_view Answer);
