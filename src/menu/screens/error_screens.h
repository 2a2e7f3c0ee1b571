#pragma once
// The ways a run ends early, and the orderly end.
#include <cstdint>
#include <string_view>

// The exit codes a script sees, besides 255 (the window closed, Ctrl+C or a hang-up) and 231
// (the error window's 999).
inline constexpr int ExitDone = 0;
// The run ended without doing its work: its input was missing, its output could not be
// written, or the settings file could not be deleted.
inline constexpr int ExitNotDone = 1;

// Input-data error screen: the message (63 characters shown), the offending line, its number;
// waits for Enter, then EndProgram. Bytes of the line below 32, 127 and above 127 are shown
// as \xNN so that a file cannot send control sequences to the terminal.
[[noreturn]] void InputError(std::string_view Msg, std::string_view Line, int32_t LineNo);
// Terminating error: Enter alone ends with exit code 0; anything typed first opens the error
// window (exit code 999).
[[noreturn]] void FatalError(std::string_view Msg);
// FatalError "unexpected i/o error: " and the three-digit location.
[[noreturn]] void FatalIoError(int16_t Location);
// Returns when Error is 0, else the error window with the location and the error number.
// Never writes to the console.
void CheckIoAt(int Error, int16_t Location);
// The error window with Msg (its first 255 characters) until the user closes it, then exit
// code 999.
[[noreturn]] void ShowErrorWindow(std::string_view Msg);
// Closes the console window and ends with Code.
[[noreturn]] void EndProgram(int Code = ExitDone);
