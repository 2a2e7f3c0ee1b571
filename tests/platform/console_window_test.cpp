#include <gtest/gtest.h>

#include "platform/console_window.h"
#include "support/in_process.h"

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
