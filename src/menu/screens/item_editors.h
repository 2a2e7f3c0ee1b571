#pragma once
// The editors behind the menu items: letter choices for the mode and the clear flag, file
// names through the line editor and the file-system checks.
#include <cstdint>
#include <string_view>

#include "menu/settings/run_rec.h"
#include "core/vorlane.h"

// Changes at most one item for a tidied menu answer "<item> [value]", or writes
// " invalid entry".
void EditItem(std::string_view Answer, RunRec& Run);
// The new mode: 1 for an answer beginning with p, 2 for u; Current for an empty answer.
int16_t AskMode(int16_t Current, std::string_view Answer);
// The new clear flag: 1 for y, 0 for n; Current for an empty answer.
uint8_t AskClearIni(uint8_t Current, std::string_view Answer);
// On return Name is an existing file or "*" (the default). Ends the program when the user
// refuses both to retry and to restore the default.
void EditInputFile(std::string_view Title, ShortStr<63>& Name);
// On return Name can be written (it may exist) or is "*". Ends the program like
// EditInputFile.
void EditOutputFile(std::string_view Title, ShortStr<63>& Name);
