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

  for (const int Signal : {SIGINT, SIGHUP}) {
    const ProgramRun Broken = RunVorlaneThenSignal(Dir.Path, "", "Change item number? > ", Signal);
    EXPECT_EQ(Broken.ExitCode, 255) << Signal;
  }
}

}  // namespace
