// What the command line takes as input: the limits of the files it writes, FIFOs, inputs that
// are not PGN, and a pipe given to the program started without arguments.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/test_files.h"

namespace {

std::string Games(int N) {
  std::string Out;
  for (int G = 0; G < N; ++G) Out += "[Event \"a\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nc6 1-0\n\n";
  return Out;
}

// Runs a shell command line in Dir (the program is $V) and gives back its standard error and
// exit code, which the command leaves in err.txt and rc.txt.
ProgramRun RunShell(const TempDir& Dir, const std::string& Command) {
  const std::string Shell = "cd '" + Dir.Path + "' && V='" + std::string(VORLANE_BINARY) +
                            "' && { " + Command + "; } 2>err.txt; echo $? >rc.txt";
  ProgramRun Run;
  Run.ExitCode = std::system(Shell.c_str()) == 0 ? std::atoi(ReadWholeFile(Dir / "rc.txt").c_str()) : -1;
  Run.Err = ReadWholeFile(Dir / "err.txt");
  return Run;
}

// A run whose files may not grow past Limit bytes, the limit's signal left to do what it does
// by default (end the process), as under `ulimit -f`.
ProgramRun RunWithFileLimit(const std::string& Dir, const std::vector<std::string>& Args,
                            rlim_t Limit) {
  rlimit Old;
  getrlimit(RLIMIT_FSIZE, &Old);
  rlimit Limited = Old;
  Limited.rlim_cur = Limit;
  const auto OldHandler = signal(SIGXFSZ, SIG_DFL);
  setrlimit(RLIMIT_FSIZE, &Limited);
  ProgramRun Run = RunVorlaneWithArgs(Dir, Args);
  setrlimit(RLIMIT_FSIZE, &Old);
  signal(SIGXFSZ, OldHandler);
  return Run;
}

// A write past the file-size limit fails and is told, where the limit's signal would end the
// program with 153 and no word: exit 1, no output and no temporary file left.
TEST(CommandLineInputs, AFileSizeLimitIsToldAndEndsWithOne) {
  const struct {
    std::vector<std::string> Args;
    std::string Err;
  } Cases[] = {
      {{"big.pgn"}, "vorlane: big.vrz: File too large\n"},
      {{"-T", "4", "-o", "out.vrz", "big.pgn"}, "vorlane: out.vrz: File too large\n"},
      {{"-d", "packed.vrz"}, "vorlane: packed.pgn: File too large\n"},
  };
  TempDir Source;
  WriteWholeFile(Source / "big.pgn", Games(3000));
  ASSERT_EQ(RunVorlaneWithArgs(Source.Path, {"-o", "packed.vrz", "big.pgn"}).ExitCode, 0);
  const std::string Packed = ReadWholeFile(Source / "packed.vrz");
  for (const auto& C : Cases) {
    TempDir Dir;
    WriteWholeFile(Dir / "big.pgn", Games(3000));
    WriteWholeFile(Dir / "packed.vrz", Packed);
    const ProgramRun Run = RunWithFileLimit(Dir.Path, C.Args, 4096);
    EXPECT_EQ(Run.ExitCode, 1) << C.Args.back();
    EXPECT_EQ(Run.Out, "") << C.Args.back();
    EXPECT_EQ(Run.Err, C.Err) << C.Args.back();
    EXPECT_EQ(NamesIn(Dir.Path), (std::set<std::string>{"big.pgn", "packed.vrz"})) << C.Args.back();
  }
  // Standard output redirected into a file meets the limit too.
  TempDir Dir;
  WriteWholeFile(Dir / "big.pgn", Games(3000));
  const ProgramRun Run = RunShell(Dir, "ulimit -f 8 && \"$V\" -c big.pgn >out.vrz");
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_EQ(Run.Err, "vorlane: standard output: File too large\n");
}

}  // namespace
