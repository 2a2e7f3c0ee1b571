#pragma once
// The console window: the terminal. Text goes to standard output, lines come from standard
// input. End of input counts as the user closing the window (exit code 255).
#include <cstddef>
#include <string>
#include <string_view>

// Once, before the first output: terminal detection and the signals that end the program.
void SetUpConsoleWindow();
void ConsoleWrite(std::string_view Text);
void ConsoleWriteChar(char Ch);
// Ends the current line.
void ConsoleEndLine();
// Shows pending output at once.
void ConsoleFlush();
// Shows a progress mark written last: at once on a terminal. A file or a pipe is shown the
// first mark after other output at once, so that a reader sees the work begin, and the
// marks after it with the next output shown: the same bytes, without a system call each.
void ConsoleShowProgress();
// Reads one typed line (without its line end), keeping at most Capacity characters; the rest
// of the line is discarded. Pending output is shown first. End of input ends the program
// with exit code 255, as closing the window does.
std::string ConsoleReadLine(size_t Capacity);
// As ConsoleReadLine, but end of input is reported (false) instead of ending the program.
bool ConsoleTryReadLine(std::string& Line, size_t Capacity);
// Clears the window (only when standard output is a terminal).
void ConsoleClear();
bool ConsoleIsTerminal();
// Shows pending output and releases the window; later writes are dropped.
void CloseConsoleWindow();

// Tests and fuzz targets: the console reads Input and appends what it writes to *Output
// instead of using the terminal. Output may be null (writes are dropped).
void UseMemoryConsole(std::string Input, std::string* Output);
