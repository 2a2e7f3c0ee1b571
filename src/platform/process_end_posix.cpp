#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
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

// Every signal whose default would end the program with its files left behind.
constexpr int kEndingSignals[] = {SIGINT,  SIGQUIT, SIGHUP,  SIGTERM,   SIGALRM, SIGUSR1,
                                  SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};

// The provisional files, newest first: a node is whole before it is linked in, so that a
// signal handler walking the list sees only whole nodes. Nodes are freed only when no handler
// can be walking them (Ending is set while one does).
struct ProvisionalNode {
  ProvisionalNode* Next;
  char Path[1];  // NUL-terminated, allocated to its length
};
std::atomic<ProvisionalNode*> Provisional{nullptr};
std::atomic<bool> Ending{false};

void FreeNodes(ProvisionalNode* N) {
  while (N) {
    ProvisionalNode* Next = N->Next;
    std::free(N);
    N = Next;
  }
}

void RemovePendingTemp() {
  for (int S = 0; S < PendingSlots; ++S) {
    if (HasPendingTemp[S]) {
      unlink(PendingTemp[S]);
      HasPendingTemp[S] = false;
    }
  }
  Ending.store(true);
  for (ProvisionalNode* N = Provisional.load(); N; N = N->Next) unlink(N->Path);
  Ending.store(false);
}

sigset_t EndingSet() {
  sigset_t Set;
  sigemptyset(&Set);
  for (const int Signal : kEndingSignals) sigaddset(&Set, Signal);
  return Set;
}

thread_local int HeldDepth = 0;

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
  KeepProvisionalFiles();
}

void AddProvisionalFile(const std::string& Path) {
  auto* N = static_cast<ProvisionalNode*>(std::malloc(sizeof(ProvisionalNode) + Path.size()));
  if (!N) return;  // the file stays in place: nothing else can be done without memory
  std::memcpy(N->Path, Path.c_str(), Path.size() + 1);
  N->Next = Provisional.load();
  Provisional.store(N);
}

void KeepProvisionalFiles() {
  ProvisionalNode* Old = Provisional.exchange(nullptr);
  if (!Ending.load()) FreeNodes(Old);
}

EndingSignalsHeld::EndingSignalsHeld() {
  if (HeldDepth++ > 0) return;
  const sigset_t Set = EndingSet();
  pthread_sigmask(SIG_BLOCK, &Set, nullptr);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  if (--HeldDepth > 0) return;
  const sigset_t Set = EndingSet();
  pthread_sigmask(SIG_UNBLOCK, &Set, nullptr);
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
  for (const int Signal : kEndingSignals) {
    struct sigaction Old = {};
    if (sigaction(Signal, nullptr, &Old) == 0 && Old.sa_handler == SIG_IGN) continue;
    sigaction(Signal, &Action, nullptr);
  }
  // The command line says which file went past the limit: the write fails with EFBIG instead.
  if (How == SignalExit::ShellCode) signal(SIGXFSZ, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
}
