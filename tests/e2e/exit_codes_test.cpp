#include <gtest/gtest.h>

#include <signal.h>

#include "support/program_run.h"
#include "support/test_files.h"

namespace {

// Closing the window (the end of standard input), Ctrl+C and a hang-up all end with 255.
TEST(ExitCodes, ClosingTheWindowOrBreakingEndsWith255) {
  TempDir Dir;
  const ProgramRun Closed = RunVorlane(Dir.Path, "");
  EXPECT_EQ(Closed.ExitCode, 255);
  EXPECT_NE(Closed.Out.find("Change item number? > "), std::string::npos);

  // The signal comes while an answer is being typed. (A pipe that brings nothing at all is
  // waited on: its first bytes tell PGN to pack from answers for the menu.)
  for (const int Signal : {SIGINT, SIGHUP}) {
    const ProgramRun Broken = RunVorlaneThenSignal(Dir.Path, "q", "Change item number? > ", Signal);
    EXPECT_EQ(Broken.ExitCode, 255) << Signal;
  }
}

}  // namespace

namespace {

// A fatal error answered with text opens the error window on standard error; closing it ends
// with 999, of which the shell sees 231. The console shows nothing of the window.
TEST(ExitCodes, TheErrorWindowEndsWith231AndStaysOffTheConsole) {
  TempDir Dir;
  WriteWholeFile(Dir / "trial.vrz", "@1.0 (beta)\nlines ended by LF alone\n");
  const ProgramRun Run = RunVorlane(Dir.Path, "1 u\n\nx\n\n");
  EXPECT_EQ(Run.ExitCode, 231);
  EXPECT_EQ(AfterMenu(Run.Out), "\nTerminating Error: logic #4837\nPress Enter to Halt...");
  const std::string Rule = " +" + std::string(60, '-') + "+\n";
  const auto Row = [](const std::string& Text) {
    return " | " + Text + std::string(58 - Text.size(), ' ') + " |\n";
  };
  EXPECT_EQ(Run.Err, "\n" + Rule + Row("Vorlane [FATALD]") + Rule + Row("") + Row("logic #4837") +
                         Row("") + Row(std::string(19, ' ') + "Press Enter to close") + Rule);
  EXPECT_FALSE(PathExists(Dir / "trialout.txt"));

  const ProgramRun Quiet = RunVorlane(Dir.Path, "1 u\n\n\n");
  EXPECT_EQ(Quiet.ExitCode, 0);
  EXPECT_EQ(Quiet.Err, "");
}

}  // namespace
