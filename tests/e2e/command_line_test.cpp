// The program started with arguments: help, version and command-line errors, whole.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cli/help_text.h"
#include "support/program_run.h"
#include "support/test_files.h"

namespace {

const std::string kUsageHint = "Try 'vorlane --help' for more information.\n";

TEST(CommandLine, HelpAndVersionOnStandardOutput) {
  TempDir Dir;
  for (const char* Help : {"--help", "-h", "--he"}) {
    const ProgramRun Run = RunVorlaneWithArgs(Dir.Path, {Help});
    EXPECT_EQ(Run.Out, HelpText()) << Help;
    EXPECT_EQ(Run.Err, "") << Help;
    EXPECT_EQ(Run.ExitCode, 0) << Help;
  }
  for (const char* Version : {"--version", "-V"}) {
    const ProgramRun Run = RunVorlaneWithArgs(Dir.Path, {Version});
    // The version the menu's banner shows, which begins with the package's.
    EXPECT_EQ(Run.Out, "vorlane " VORLANE_PROJECT_VERSION " (beta)\n") << Version;
    EXPECT_EQ(Run.Err, "") << Version;
    EXPECT_EQ(Run.ExitCode, 0) << Version;
  }
}

// A wrong command line: one line and the hint on standard error, exit 1, nothing done.
TEST(CommandLine, ErrorsOfTheCommandLine) {
  const struct {
    std::vector<std::string> Args;
    const char* Err;
  } Cases[] = {
      {{"--bogus", "games.pgn"}, "vorlane: unknown option --bogus\n"},
      {{"-dx", "games.vrz"}, "vorlane: unknown option -x\n"},
      {{"-o", "out.vrz", "a.pgn", "b.pgn"},
       "vorlane: option -o names the output of one input file, not of 2\n"},
      {{"-T", "many"}, "vorlane: option -T takes a number of threads from 0 to 1024, not 'many'\n"},
      {{"-d", "--list"}, "vorlane: options -d and -l cannot be used together\n"},
      {{"games.pgn", "-o"}, "vorlane: option -o needs a value\n"},
  };
  for (const auto& C : Cases) {
    TempDir Dir;
    WriteWholeFile(Dir / "games.pgn", "[Event \"x\"]\r\n\r\n1. e4 e5 1-0\r\n\r\n");
    const ProgramRun Run = RunVorlaneWithArgs(Dir.Path, C.Args);
    EXPECT_EQ(Run.Out, "") << C.Args[0];
    EXPECT_EQ(Run.Err, C.Err + kUsageHint) << C.Args[0];
    EXPECT_EQ(Run.ExitCode, 1) << C.Args[0];
    EXPECT_FALSE(PathExists(Dir / "games.vrz")) << C.Args[0];
    EXPECT_FALSE(PathExists(Dir / "out.vrz")) << C.Args[0];
  }
}


// The menu's settings file belongs to the menu: the command line neither reads nor writes it.
TEST(CommandLine, LeavesTheSettingsFileAlone) {
  const std::vector<std::vector<std::string>> Runs = {
      {"--help"}, {"-V"}, {"--bogus"}, {"missing.pgn"}, {"-d", "missing.vrz"}};
  // A settings file naming files of this folder and the unpack mode.
  const std::string Settings = "u n trial.vrz trialout.txt\r\n";
  for (const auto& Args : Runs) {
    TempDir Empty;
    RunVorlaneWithArgs(Empty.Path, Args);
    EXPECT_EQ(NamesIn(Empty.Path), std::set<std::string>{}) << Args[0];

    TempDir Dir;
    WriteWholeFile(Dir / "Vorlane.INI", Settings);
    RunVorlaneWithArgs(Dir.Path, Args);
    EXPECT_EQ(ReadWholeFile(Dir / "Vorlane.INI"), Settings) << Args[0];
    EXPECT_EQ(NamesIn(Dir.Path), std::set<std::string>{"Vorlane.INI"}) << Args[0];
  }
}

}  // namespace
