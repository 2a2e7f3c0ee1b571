#pragma once
// The overtype line editor: the answer is typed under the shown value and laid over it
// column by column (a character replaces, a blank keeps, a "*" blanks).
#include <string_view>

#include "textutil/short_str.h"

// Value becomes the accepted text, or exactly "*" or "Q" for those single-character answers.
void OvertypeEdit(std::string_view Title, ShortStr<63>& Value);
// The same with the draw (0 to 19) that decides whether the truncation hint shows (it shows
// for 10): tests pass it, the editor above draws it.
void OvertypeEdit(std::string_view Title, ShortStr<63>& Value, int HintDraw);
// A fresh draw from 0 to 19, from a generator seeded by the clock.
int DrawHint();
