#pragma once
// How the process ends, and the hook through which tests and fuzz targets stay alive.
#include <cstdint>
#include <string>

// Shows pending console output, removes a pending temporary file, and exits with Code
// (the shell sees its low byte: 999 arrives as 231).
[[noreturn]] void EndProcess(int Code);

// A hook replaces the exit: it receives the code and must not return (tests and fuzz targets
// throw from it). Null restores the real exit.
using EndHook = void (*)(int Code);
void InstallEndHook(EndHook Hook);

// A file being written under a temporary name: removed when the program is interrupted or
// ends before it is renamed into place. A few such files may be pending at once; false when
// no more can be (the caller does not write the file then).
bool SetPendingTempFile(const std::string& Path);
void ClearPendingTempFile(const std::string& Path);
// Forgets every pending file (a test harness that runs the program's passes again and again).
void ClearPendingTempFiles();

// The break, hang-up, termination and file-size signals end the program after removing a
// pending temporary file (async-signal-safe); one that was ignored when the program started
// (as nohup does) stays ignored. A broken pipe shows up as a failed write. The menu ends
// with 255 on any of them; the command line with 128 + the signal's number, as shells say,
// and it ignores the file-size signal, so that the write past the limit fails (EFBIG).
enum class SignalExit : uint8_t { Always255, ShellCode };
void CatchEndingSignals(SignalExit How);

// Called by EndProcess before the real exit: the console shows its pending output there.
using ExitFlush = void (*)();
void RegisterExitFlush(ExitFlush Flush);
