#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/process_end.h"

namespace {
EndHook Hook = nullptr;
ExitFlush Flush = nullptr;
// Fixed storage, so that the signal handler can read it without allocating.
char PendingTemp[4096] = {};
volatile bool HasPendingTemp = false;

void RemovePendingTemp() {
  if (HasPendingTemp) {
    unlink(PendingTemp);
    HasPendingTemp = false;
  }
}
}  // namespace

void InstallEndHook(EndHook NewHook) { Hook = NewHook; }

void SetPendingTempFile(const std::string& Path) {
  HasPendingTemp = false;
  const size_t N = Path.size() < sizeof PendingTemp - 1 ? Path.size() : sizeof PendingTemp - 1;
  std::memcpy(PendingTemp, Path.data(), N);
  PendingTemp[N] = '\0';
  HasPendingTemp = true;
}

void ClearPendingTempFile() { HasPendingTemp = false; }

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
  signal(SIGPIPE, SIG_IGN);
}
