#pragma once
// Console helpers used by every dialogue of the program.
#include <cstdint>

// Rings the bell: writes the character 7 and shows it at once.
void Bell();
// Reads one line, keeping at most 3 characters, blank-cleaned; yes when it begins with y or Y.
bool AnswerYes();
// Ends the line, writes " Press Enter to continue... " and waits for a line.
void WaitForEnter();
// A pause in tenths of a second on the real clock that lets other programs run meanwhile.
void Delay(int16_t Tenths);
