#pragma once
// The screens of the settings menu: banner, the four items, help.
#include <cstdint>
#include <string_view>

#include "menu/settings/run_rec.h"

void ShowBanner();
void ShowMenu(const RunRec& Run);
std::string_view ModeLabel(int16_t Mode);       // "p (Pack PGN)" for 1, else "u (Unpack PGN)"
std::string_view YesNoLabel(uint8_t ClearIni);  // "y (yes)" when set, else "n (no)"
// Clears the console and shows the two help pages, each closed by Enter.
void ShowHelp();
// True when the run may start: the input and output of the current mode are different files
// (names equal but for letters a to z in either case count as one), or the user agrees to go
// on with the same file. An output that is the settings file is refused.
bool CheckSameFile(const RunRec& Run);
