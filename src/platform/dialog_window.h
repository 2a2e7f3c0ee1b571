#pragma once
// The platform's dialog box: a framed box drawn on standard error, closed by the user pressing
// Enter (or by the end of input). It never writes to standard output.
#include <string>
#include <string_view>

// Draws a box titled Title around Text, broken into rows at blanks where it can, and waits
// until the user closes it.
void ShowDialogBox(std::string_view Title, std::string_view Text);

// Tests and fuzz targets: dialogs are drawn into *Output instead of standard error (null:
// back to standard error).
void UseMemoryDialogOutput(std::string* Output);
