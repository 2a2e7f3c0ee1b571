/*
 * Drives the screens that end the program and checks the exit code, the console text and the
 * separate text of the error window. RunInProcess feeds the scripted input and reports in Ended
 * whether the call ended the program or came back. The exit code tells the paths apart: 0 after a
 * plain Enter, 255 when input runs out at the input error screen, and 999 once the window has been
 * shown.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "menu/screens/error_screens.h"
#include "platform/text_file.h"
#include "support/in_process.h"

namespace {

// Msg and Line must be passed as they are shown, already cut or escaped, because nothing is
// converted here.
std::string InputErrorScreen(const std::string& Msg, const std::string& Line, int32_t LineNo) {
  return "\a\n Terminating error: " + Msg + "\n From input line number: " + std::to_string(LineNo) +
         "\n Data shown on following line:\n\n " + Line +
         "\n\n Correct the PGN file with KELMOR.EXE. Games packed by Vorlane must\n"
         " be complete and cannot contain annotations.\n\n Press Enter to quit...";
}

TEST(InputError, ShowsMessageLineAndNumberThenEndsWithZero) {
  const struct {
    std::string Msg, Line;
    int32_t LineNo;
    std::string ShownMsg, ShownLine;
  } Cases[] = {
      {"Game contains unknown characters", "1. e4 {comment} e5", 12,
       "Game contains unknown characters", "1. e4 {comment} e5"},
      {std::string(70, 'm'), "x", 1, std::string(63, 'm'), "x"},  // message cut at 63
      {"Error #7352", "", 70000, "Error #7352", ""},            // empty line: one space
  };
  for (const auto& C : Cases) {
    const InProcessRun Run =
        RunInProcess("typed text is ignored\n", [&] { InputError(C.Msg, C.Line, C.LineNo); });
    EXPECT_TRUE(Run.Ended);
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(Run.Out, InputErrorScreen(C.ShownMsg, C.ShownLine, C.LineNo)) << C.Msg;
  }
}

TEST(InputError, ShowsControlAndHighBytesAsHex) {
  // The input ends in a real backslash and x. The expected text holds the same two characters, so
  // a backslash is not itself escaped.
  const std::string Hostile = std::string("[Event \"\x1b[2J\x7f") + "\xe9\"]\\x";
  const InProcessRun Run =
      RunInProcess("\n", [&] { InputError("Game contains invalid characters", Hostile, 3); });
  EXPECT_EQ(Run.Out, InputErrorScreen("Game contains invalid characters",
                                      "[Event \"\\x1B[2J\\x7F\\xE9\"]\\x", 3));
}

TEST(InputError, EndOfInputWhileWaitingEndsWith255) {
  // The empty script means that the wait for Enter meets the end of input instead of a line.
  const InProcessRun Run = RunInProcess("", [] { InputError("Error #7353", "1. e4", 2); });
  EXPECT_EQ(Run.ExitCode, 255);
}

TEST(FatalError, EnterAloneEndsWithZeroAndTypedTextOpensTheWindow) {
  const InProcessRun Quiet = RunInProcess("\n", [] { FatalError("logic #4837"); });
  EXPECT_EQ(Quiet.ExitCode, 0);
  EXPECT_EQ(Quiet.Out, "\nTerminating Error: logic #4837\nPress Enter to Halt...");
  EXPECT_EQ(Quiet.Dialog, "");

  // The x opens the window, and the empty line after it is the Enter that closes it.
  const InProcessRun Typed = RunInProcess("x\n\n", [] { FatalError("logic #4837"); });
  EXPECT_EQ(Typed.ExitCode, 999);
  EXPECT_EQ(Typed.Out, Quiet.Out);  // the window never writes to the console
  EXPECT_NE(Typed.Dialog.find("logic #4837"), std::string::npos);
  EXPECT_NE(Typed.Dialog.find("FATALD"), std::string::npos);
}

TEST(FatalError, WindowClosedByEndOfInputStillEndsWith999) {
  // There is no second line here, so input runs out while the window waits to be closed.
  const InProcessRun Run = RunInProcess("typed\n", [] { FatalError("logic #3365"); });
  EXPECT_EQ(Run.ExitCode, 999);
}

TEST(FatalIoError, NamesTheLocationInThreeDigits) {
  // The location fills a field of three: 7 is padded to 007, while 1234 does not fit and shows as
  // stars.
  const struct {
    int16_t Location;
    const char* Shown;
  } Cases[] = {{341, "341"}, {7, "007"}, {1234, "***"}};
  for (const auto& C : Cases) {
    const InProcessRun Run = RunInProcess("\n", [&] { FatalIoError(C.Location); });
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(Run.Out, std::string("\nTerminating Error: unexpected i/o error: ") + C.Shown +
                           "\nPress Enter to Halt...");
  }
}

TEST(CheckIoAt, ShowsLocationAndErrorInTheWindowOnly) {
  // Error code 0 means success: the call returns to its caller without a window.
  const InProcessRun Ok = RunInProcess("", [] { CheckIoAt(0, 204); });
  EXPECT_FALSE(Ok.Ended);
  EXPECT_EQ(Ok.Dialog, "");

  const InProcessRun Run = RunInProcess("\n", [] { CheckIoAt(ENOENT, 204); });
  EXPECT_EQ(Run.ExitCode, 999);
  EXPECT_EQ(Run.Out, "");
  EXPECT_NE(Run.Dialog.find("An I/O error has occurred at 204. The result code is " +
                            std::to_string(ENOENT)),
            std::string::npos);
}

// The window's text is cut at 255 characters and broken into rows at blanks.
TEST(ShowErrorWindow, DrawsTheBoxWithTheTextBrokenAtBlanks) {
  const std::string Rule = " +" + std::string(60, '-') + "+\n";
  // A row is 58 columns of text with a blank on each side, matching the 60 dashes of the rule.
  // Text must not be longer, because the unsigned subtraction would wrap to a huge count.
  const auto Row = [](const std::string& Text) {
    return " | " + Text + std::string(58 - Text.size(), ' ') + " |\n";
  };
  const auto Box = [&](const std::string& Rows) {
    return "\n" + Rule + Row("Vorlane [FATALD]") + Rule + Row("") + Rows + Row("") +
           Row(std::string(19, ' ') + "Press Enter to close") + Rule;
  };
  // 50 + 1 + 10 is 61 characters, three more than a row holds, so the break falls at the blank.
  const std::string Words = std::string(50, 'a') + " " + std::string(10, 'b');
  // The 300 letters are cut to 255 and have no blank to break at, so they fill four rows of 58
  // (232) and leave 23 for the fifth.
  const struct {
    std::string Msg, Rows;
  } Cases[] = {
      {"logic #4837", Row("logic #4837")},
      {Words, Row(std::string(50, 'a')) + Row(std::string(10, 'b'))},
      {std::string(300, 'c'), Row(std::string(58, 'c')) + Row(std::string(58, 'c')) +
                                  Row(std::string(58, 'c')) + Row(std::string(58, 'c')) +
                                  Row(std::string(23, 'c'))},
  };
  for (const auto& C : Cases) {
    const InProcessRun Run = RunInProcess("\n", [&] { ShowErrorWindow(C.Msg); });
    EXPECT_EQ(Run.ExitCode, 999);
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Dialog, Box(C.Rows)) << C.Msg;
  }
}

TEST(EndProgram, EndsWithZero) {
  const InProcessRun Run = RunInProcess("", [] { EndProgram(); });
  EXPECT_EQ(Run.ExitCode, 0);
}

}  // namespace
