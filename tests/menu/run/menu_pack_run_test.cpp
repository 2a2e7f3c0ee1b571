/*
 * Runs the menu's pack pass inside the test process and compares its screen text, the output
 * file's bytes and the names left in the folder. The tests hold the pass to one rule: an existing
 * output file keeps its old bytes unless the new one was written whole. Failures are forced
 * through the kernel, with a file size limit, a missing folder or an unreadable input. The size
 * limit belongs to the whole process, so each run puts it back before the test goes on.
 */
#include "menu/run/menu_pack_run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "support/in_process.h"
#include "support/test_files.h"

namespace {

// What one game from SomeGames packs to, 28 bytes with both line ends; the expected file sizes are
// counted from it.
const std::string PackedGame = "\xF9\x03\x82\xFD\"London\"] \r\n\x08\x09\x05Qxf7# \x27\r\n";

std::string SomeGames(int N) {
  std::string S;
  for (int G = 0; G < N; ++G) S += "[Event \"Moscow\"]\n[Site \"London\"]\n\n1. e4 e5 2. Nf3 Qxf7# 1-0\n\n";
  return S;
}

std::set<std::string> Names(const TempDir& Dir) { return NamesIn(Dir.Path); }

// Runs the pack pass in this process from Dir/in.pgn to Output, with file writes limited to
// FileLimit bytes (the kernel then refuses further writes).
InProcessRun PackInProcess(const std::string& Input, const std::string& Output, rlim_t FileLimit) {
  auto Work = std::make_unique<vorlane::PackWork>();
  RunRec Run{};
  SetDefaultSettings(Run);
  Run.PgnInput = Input;
  Run.PackedOutput = Output;
  EXPECT_EQ(Run.PackedOutput.View(), Output) << "name too long for the settings";
  rlimit Old;
  getrlimit(RLIMIT_FSIZE, &Old);
  rlimit Limited = Old;
  // Only the soft limit is lowered: an unprivileged process could not raise the hard one again.
  Limited.rlim_cur = FileLimit;
  // By default SIGXFSZ kills the process when a write passes the limit; ignored, the write fails
  // with an error that the pass can report.
  const auto OldHandler = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &Limited);
  InProcessRun R = RunInProcess("", [&] { PackRun(*Work, Run); });
  // The limit goes back before the handler, so the default action never meets the lowered limit.
  setrlimit(RLIMIT_FSIZE, &Old);
  signal(SIGXFSZ, OldHandler);
  return R;
}

TEST(MenuPackRun, AFailedWriteAnywhereKeepsTheOldFileAndGivesNoReport) {
  // Limits that fail the first buffer's write, a later one, and only the last bytes at the close.
  const rlim_t Size = 13 + 4000 * PackedGame.size();
  // The whole file would be 13 + 4000 * 28 = 112013 bytes, so the last limit, 112008, cuts into
  // the final game.
  for (rlim_t Limit : {rlim_t(10), rlim_t(70000), Size - 5}) {
    TempDir Dir;
    WriteWholeFile(Dir / "in.pgn", SomeGames(4000));
    WriteWholeFile(Dir / "old.vrz", "old");
    const InProcessRun R = PackInProcess(Dir / "in.pgn", Dir / "old.vrz", Limit);
    EXPECT_FALSE(R.Ended) << Limit;
    EXPECT_EQ(R.Out, std::string(80, '.') + "\n\n\a Maximum games (4000) reached\n\n\n Could not write to " +
                         (Dir / "old.vrz") + "\n")
        << Limit;
    EXPECT_EQ(ReadWholeFile(Dir / "old.vrz"), "old") << Limit;
    // A partly written file left under another name would show up here.
    EXPECT_EQ(Names(Dir), (std::set<std::string>{"in.pgn", "old.vrz"})) << Limit;
  }
}

TEST(MenuPackRun, OutputInAMissingFolderGivesNoReport) {
  TempDir Dir;
  WriteWholeFile(Dir / "in.pgn", SomeGames(2));
  const InProcessRun R = PackInProcess(Dir / "in.pgn", Dir / "none/x.vrz", RLIM_INFINITY);
  EXPECT_EQ(R.Out, "\n\n Could not write to " + (Dir / "none/x.vrz") + "\n");
  EXPECT_EQ(Names(Dir), std::set<std::string>{"in.pgn"});
}

// /proc/self/mem opens, but its first bytes are no mapped memory: the first read fails.
TEST(MenuPackRun, AFailedReadEndsOnTheFatalScreenWithTheReadsLocation) {
  if (!PathExists("/proc/self/mem")) GTEST_SKIP() << "no /proc/self/mem";
  TempDir Dir;
  WriteWholeFile(Dir / "old.vrz", "old");
  const InProcessRun R = PackInProcess("/proc/self/mem", Dir / "old.vrz", RLIM_INFINITY);
  EXPECT_TRUE(R.Ended);
  EXPECT_EQ(R.Out, "\nTerminating Error: unexpected i/o error: 120\nPress Enter to Halt...");
  EXPECT_EQ(ReadWholeFile(Dir / "old.vrz"), "old");
}

TEST(MenuPackRun, CompleteFileTakesTheNameOfTheOldOne) {
  TempDir Dir;
  WriteWholeFile(Dir / "in.pgn", SomeGames(2));
  WriteWholeFile(Dir / "old.vrz", "old");
  const InProcessRun R = PackInProcess(Dir / "in.pgn", Dir / "old.vrz", RLIM_INFINITY);
  EXPECT_EQ(R.Out, "\n\n RovURU file " + (Dir / "old.vrz") + " written with 2 games\n");
  EXPECT_EQ(ReadWholeFile(Dir / "old.vrz"), "@1.0 (beta)\r\n" + PackedGame + PackedGame);
  EXPECT_EQ(Names(Dir), (std::set<std::string>{"in.pgn", "old.vrz"}));
}

}  // namespace
