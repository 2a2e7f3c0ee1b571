#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/process_end.h"

namespace {
EndHook Hook = nullptr;
ExitFlush Flush = nullptr;
// Fixed storage, so that the signal handler can read it without allocating. A pack writes
// its output and its rejects file at once, a split pack one volume file besides.
constexpr int PendingSlots = 4;
constexpr size_t PendingPathMax = 4096;
char PendingTemp[PendingSlots][PendingPathMax] = {};
volatile bool HasPendingTemp[PendingSlots] = {};

void RemovePendingTemp() {
  for (int S = 0; S < PendingSlots; ++S) {
    if (HasPendingTemp[S]) {
      unlink(PendingTemp[S]);
      HasPendingTemp[S] = false;
    }
  }
}

bool SlotHolds(int S, const std::string& Path) {
  return HasPendingTemp[S] && Path.size() < PendingPathMax &&
         std::memcmp(PendingTemp[S], Path.c_str(), Path.size() + 1) == 0;
}
}  // namespace

void InstallEndHook(EndHook NewHook) { Hook = NewHook; }

bool SetPendingTempFile(const std::string& Path) {
  if (Path.size() >= PendingPathMax) return false;
  for (int S = 0; S < PendingSlots; ++S) {
    if (HasPendingTemp[S]) continue;
    std::memcpy(PendingTemp[S], Path.c_str(), Path.size() + 1);
    HasPendingTemp[S] = true;
    return true;
  }
  return false;
}

void ClearPendingTempFile(const std::string& Path) {
  for (int S = 0; S < PendingSlots; ++S)
    if (SlotHolds(S, Path)) HasPendingTemp[S] = false;
}

void ClearPendingTempFiles() {
  for (int S = 0; S < PendingSlots; ++S) HasPendingTemp[S] = false;
}

void EndProcess(int Code) {
  if (Hook) {
    RemovePendingTemp();
    Hook(Code);
    std::abort();  // a hook that returns breaks the promise of never returning
  }
  if (Flush) Flush();
  RemovePendingTemp();
  std::_Exit(Code);
}

void RegisterExitFlush(ExitFlush NewFlush) { Flush = NewFlush; }

namespace {
volatile bool ShellExitCode = false;

extern "C" void OnEndingSignal(int Signal) {
  RemovePendingTemp();
  _exit(ShellExitCode ? 128 + Signal : 255);
}
}  // namespace

void CatchEndingSignals(SignalExit How) {
  ShellExitCode = How == SignalExit::ShellCode;
  struct sigaction Action = {};
  Action.sa_handler = OnEndingSignal;
  sigemptyset(&Action.sa_mask);
  for (const int Signal : {SIGINT, SIGHUP, SIGTERM, SIGXFSZ}) {
    struct sigaction Old = {};
    if (sigaction(Signal, nullptr, &Old) == 0 && Old.sa_handler == SIG_IGN) continue;
    sigaction(Signal, &Action, nullptr);
  }
  // The command line says which file went past the limit: the write fails with EFBIG instead.
  if (How == SignalExit::ShellCode) signal(SIGXFSZ, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
}
