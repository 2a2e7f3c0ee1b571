#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/process_end.h"

namespace {
EndHook Hook = nullptr;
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
  FlushConsoleForExit();
  RemovePendingTemp();
  std::_Exit(Code);
}

void EndProcessFromSignal(int Code) {
  RemovePendingTemp();
  _exit(Code);
}
