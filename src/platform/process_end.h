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
// Forgets every pending and provisional file (a test harness that runs the program's passes
// again and again).
void ClearPendingTempFiles();

// A file already renamed into place by a run that takes it back unless the run ends whole
// (a split pack's earlier volumes): removed, as a pending temporary file is, when the program
// is interrupted or ends first. Any number may be held; KeepProvisionalFiles forgets them all
// once the run is whole, or once the run has removed them itself.
void AddProvisionalFile(const std::string& Path);
void KeepProvisionalFiles();

// While one lives, the ending signals wait on the calling thread, so that a file is never
// made or renamed without its name being held for removal. Threads started meanwhile never
// take them (the pool's workers): they stop the thread that makes and renames the files.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
};

// The break, quit, hang-up, termination, alarm, user, CPU-time and file-size signals end the
// program after removing the pending temporary and provisional files (async-signal-safe); one that was ignored when the program started
// (as nohup does) stays ignored. A broken pipe shows up as a failed write. The menu ends
// with 255 on any of them; the command line with 128 + the signal's number, as shells say,
// and it ignores the file-size signal, so that the write past the limit fails (EFBIG).
enum class SignalExit : uint8_t { Always255, ShellCode };
void CatchEndingSignals(SignalExit How);

// Called by EndProcess before the real exit: the console shows its pending output there.
using ExitFlush = void (*)();
void RegisterExitFlush(ExitFlush Flush);
