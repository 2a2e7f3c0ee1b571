#pragma once
// Console helpers used by every dialogue of the program.

// Rings the bell: writes the character 7 and shows it at once.
void Bell();
// Reads one line, keeping at most 3 characters, blank-cleaned; yes when it begins with y or Y.
bool AnswerYes();
// Ends the line, writes " Press Enter to continue... " and waits for a line.
void WaitForEnter();
