#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/console_window.h"
#include "platform/process_end.h"
#include "support/in_process.h"
#include "support/test_files.h"

namespace {

TEST(ConsoleReadLine, KeepsTheCapacityDropsTheRestAndTheLineEnd) {
  std::string A, B, C, D;
  const InProcessRun Run = RunInProcess("abcdefgh\nxy\r\n\nlast", [&] {
    A = ConsoleReadLine(3);
    B = ConsoleReadLine(63);
    C = ConsoleReadLine(63);
    D = ConsoleReadLine(63);
    ConsoleReadLine(63);  // nothing left: the user closed the window
  });
  EXPECT_EQ(A, "abc");
  EXPECT_EQ(B, "xy");
  EXPECT_EQ(C, "");
  EXPECT_EQ(D, "last");
  EXPECT_EQ(Run.ExitCode, 255);
}

TEST(ConsoleWrite, EndsLinesAndDropsOutputAfterClosing) {
  const InProcessRun Run = RunInProcess("", [] {
    ConsoleWrite(" Done.");
    ConsoleEndLine();
    ConsoleWriteChar('.');
    ConsoleClear();  // not a terminal: nothing is written
    CloseConsoleWindow();
    ConsoleWrite("lost");
  });
  EXPECT_EQ(Run.Out, " Done.\n.");
}

}  // namespace

namespace {

// What a child that set up the console and then received Signal ended with, and whether the
// pending temporary file it had was removed; Ignored: the child started with Signal ignored.
struct SignalEnd {
  int ExitCode = -1;
  bool TempRemoved = false;
};

SignalEnd RaiseInChild(int Signal, bool Ignored) {
  TempDir Dir;
  const std::string Temp = Dir / ".vorlane-test";
  WriteWholeFile(Temp, "partial");
  const pid_t Pid = fork();
  if (Pid == 0) {
    if (Ignored) signal(Signal, SIG_IGN);
    SetPendingTempFile(Temp);
    SetUpConsoleWindow();
    raise(Signal);
    _exit(7);  // the signal was ignored
  }
  int Status = 0;
  waitpid(Pid, &Status, 0);
  return {WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status), !PathExists(Temp)};
}

TEST(ConsoleSignals, EndingSignalsRemoveThePendingFileUnlessIgnoredAtTheStart) {
  for (const int Signal : {SIGINT, SIGHUP, SIGTERM, SIGXFSZ}) {
    const SignalEnd Caught = RaiseInChild(Signal, false);
    EXPECT_EQ(Caught.ExitCode, 255) << Signal;
    EXPECT_TRUE(Caught.TempRemoved) << Signal;
    const SignalEnd Ignored = RaiseInChild(Signal, true);
    EXPECT_EQ(Ignored.ExitCode, 7) << Signal;
    EXPECT_FALSE(Ignored.TempRemoved) << Signal;
  }
}

}  // namespace
