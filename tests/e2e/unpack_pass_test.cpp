// The unpack pass as a user runs it: "1 u" switches the menu to unpack mode, Enter starts the
// pass, Enter after " Done. Press Enter... " ends the program.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/program_run.h"
#include "support/test_files.h"

namespace {

const char UnpackTyping[] = "1 u\n\n\n";
const std::string Version = "@1.0 (beta)\r\n";

std::string Report(int Games, const std::string& Dots = "") {
  return Dots + "\n\n File trialout.txt created with " + std::to_string(Games) +
         " games\n\n Done. Press Enter... ";
}

// N games of the same packed sections.
std::string PackedGames(int N) {
  std::string Out = Version;
  for (int G = 0; G < N; ++G) Out += "\xF9\x03\x82\xFB\x05\r\n\x08\x09\x27\r\n";
  return Out;
}

// N moves of one packed code each: e4 e5 Nf3, over and over.
std::string PackedMoves(int N) {
  std::string Out;
  for (int I = 0; I < N; ++I) Out += "\x08\x09\x05"[I % 3];
  return Out;
}

// The PGN the program writes for N games of PackedGames(N).
std::string PgnGames(int N) {
  std::string Out;
  for (int G = 0; G < N; ++G) Out += "[Event \"Moscow\"]\r\n[Result \"1-0\"]\r\n\r\n1.e4 e5 1-0\r\n\r\n";
  return Out;
}

std::set<std::string> FilesIn(const TempDir& Dir) {
  std::set<std::string> Names = NamesIn(Dir.Path);
  Names.erase("Vorlane.INI");
  return Names;
}

// A run whose file writes are limited to Limit bytes, with the limit's signal ignored or not.
ProgramRun RunWithFileLimit(const std::string& Dir, const std::string& Typing, rlim_t Limit,
                            bool IgnoreSignal) {
  rlimit Old;
  getrlimit(RLIMIT_FSIZE, &Old);
  rlimit Limited = Old;
  Limited.rlim_cur = Limit;
  const auto OldHandler = signal(SIGXFSZ, IgnoreSignal ? SIG_IGN : SIG_DFL);
  setrlimit(RLIMIT_FSIZE, &Limited);
  ProgramRun Run = RunVorlane(Dir, Typing);
  setrlimit(RLIMIT_FSIZE, &Old);
  signal(SIGXFSZ, OldHandler);
  return Run;
}

// Four games: a whole one, one stored without move text, one whose move text is only its
// result, and a last one that ended before its result.
const std::string OddGames =
    Version +
    // [Event "Moscow"] [Result "1-0"], and 1.e4 e5 2.Qh5 Nc6 3.Bc4 Nf6 4.Qxf7# 1-0
    "\xF9\x03\x82\xFB\x05\r\n\x08\x09\xB9\x0F\x77\x06Qxf7# \x27\r\n"
    // a game stored without move text
    "\xF9\x03\x82\xFB\x04\r\n\r\n"
    // a move text that is only its result
    "\xF9\x03\x82\xFB\x06\r\n\x1D\r\n"
    // the last game of a file that ended before its result
    "\xFD\"London\"] \r\n\x08\x09\x05\r\n";

}  // namespace

TEST(UnpackPass, WritesCanonicalPgn) {
  TempDir Dir;
  WriteWholeFile(Dir / "trial.vrz", OddGames);
  const ProgramRun Run = RunVorlane(Dir.Path, UnpackTyping);
  EXPECT_EQ(Run.ExitCode, 0) << Run.Out;
  EXPECT_EQ(AfterMenu(Run.Out), Report(4));
  EXPECT_EQ(ReadWholeFile(Dir / "trialout.txt"),
            "\r\n"
            "[Event \"Moscow\"]\r\n[Result \"1-0\"]\r\n\r\n"
            "1.e4 e5 2.Qh5 Nc6 3.Bc4 Nf6 4.Qxf7# 1-0\r\n\r\n"
            "[Event \"Moscow\"]\r\n[Result \"0-1\"]\r\n\r\n"
            "[Event \"Moscow\"]\r\n[Result \"1/2-1/2\"]\r\n\r\n"
            "1. 1/2-1/2\r\n\r\n"
            "[Site \"London\"]\r\n\r\n"
            "1.e4 e5 2.Nf3\r\n\r\n");
}

TEST(UnpackPass, OddGamesPackBackToTheSameBytes) {
  TempDir Unpack, Pack;
  WriteWholeFile(Unpack / "trial.vrz", OddGames);
  EXPECT_EQ(RunVorlane(Unpack.Path, UnpackTyping).ExitCode, 0);
  WriteWholeFile(Pack / "trial.txt", ReadWholeFile(Unpack / "trialout.txt"));
  const ProgramRun Run = RunVorlane(Pack.Path, "\n\n");
  EXPECT_NE(Run.Out.find(" written with 4 games"), std::string::npos) << Run.Out;
  EXPECT_EQ(ReadWholeFile(Pack / "trial.vrz"), OddGames);
}

TEST(UnpackPass, VersionLineOnlyGivesOneEmptyLine) {
  TempDir Dir;
  WriteWholeFile(Dir / "trial.vrz", Version);
  const ProgramRun Run = RunVorlane(Dir.Path, UnpackTyping);
  EXPECT_EQ(Run.ExitCode, 0);
  EXPECT_EQ(AfterMenu(Run.Out), Report(0));
  EXPECT_EQ(ReadWholeFile(Dir / "trialout.txt"), "\r\n");
}

TEST(UnpackPass, ADotEveryFiftyGames) {
  const struct {
    int Games;
    std::string Dots;
  } Cases[] = {{49, ""}, {50, "."}, {4000, std::string(80, '.')}};
  for (const auto& C : Cases) {
    TempDir Dir;
    WriteWholeFile(Dir / "trial.vrz", PackedGames(C.Games));
    const ProgramRun Run = RunVorlane(Dir.Path, UnpackTyping);
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(AfterMenu(Run.Out), Report(C.Games, C.Dots)) << C.Games;
    const std::string Game = "[Event \"Moscow\"]\r\n[Result \"1-0\"]\r\n\r\n1.e4 e5 1-0\r\n\r\n";
    EXPECT_EQ(ReadWholeFile(Dir / "trialout.txt").size(), 2 + Game.size() * C.Games);
  }
}

TEST(UnpackPass, VersionMismatch) {
  const std::string Packed = "old\r\n\xF9\x03\x82\xFB\x05\r\n\x08\x09\x27\r\n";
  {
    TempDir Dir;
    WriteWholeFile(Dir / "trial.vrz", Packed);
    const ProgramRun Run = RunVorlane(Dir.Path, "1 u\n\nn\n");
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_NE(AfterMenu(Run.Out).find(" Source file version does not match. Corruption of output "
                                      "likely\n\n Continue? y/n > "),
              std::string::npos)
        << Run.Out;
    EXPECT_EQ(AfterMenu(Run.Out).find("created with"), std::string::npos);
    EXPECT_FALSE(PathExists(Dir / "trialout.txt"));
  }
  {
    TempDir Dir;
    WriteWholeFile(Dir / "trial.vrz", Packed);
    const ProgramRun Run = RunVorlane(Dir.Path, "1 u\n\ny\n\n");
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_NE(Run.Out.find(Report(1)), std::string::npos) << Run.Out;
    EXPECT_EQ(ReadWholeFile(Dir / "trialout.txt"),
              "\r\n[Event \"Moscow\"]\r\n[Result \"1-0\"]\r\n\r\n1.e4 e5 1-0\r\n\r\n");
  }
}

TEST(UnpackPass, OutputThatCannotBeWrittenIsNeverReportedCreated) {
  TempDir Dir;
  WriteWholeFile(Dir / "trial.vrz", PackedGames(3));
  std::filesystem::create_directory(Dir / "trialout.txt");
  const ProgramRun Run = RunVorlane(Dir.Path, UnpackTyping);
  EXPECT_EQ(Run.ExitCode, 0);
  EXPECT_EQ(AfterMenu(Run.Out), "\nTerminating Error: unexpected i/o error: 341\nPress Enter to Halt...");
  EXPECT_EQ(FilesIn(Dir), (std::set<std::string>{"trial.vrz", "trialout.txt"}));
  EXPECT_TRUE(std::filesystem::is_directory(Dir / "trialout.txt"));
}

// A file-size limit that stops the writes anywhere: with the limit's signal ignored (as under
// nohup) the writes fail and the run ends on its i/o error; with it as the system leaves it,
// the signal ends the run as a break does. Either way the old output stays and no
// temporary file is left.
TEST(UnpackPass, AWriteStoppedAnywhereKeepsTheOldOutput) {
  const std::string Old = "old games\r\n";
  for (const bool Ignored : {true, false}) {
    for (const rlim_t Limit : {rlim_t(1), rlim_t(70000), rlim_t(2 + PgnGames(4000).size() - 3)}) {
      SCOPED_TRACE(std::to_string(Limit) + (Ignored ? " ignored" : " default"));
      TempDir Dir;
      WriteWholeFile(Dir / "trial.vrz", PackedGames(4000));
      WriteWholeFile(Dir / "trialout.txt", Old);
      const ProgramRun Run = RunWithFileLimit(Dir.Path, UnpackTyping, Limit, Ignored);
      if (Ignored) {
        EXPECT_EQ(Run.ExitCode, 0);
        EXPECT_NE(Run.Out.find("\nTerminating Error: unexpected i/o error: 341\nPress Enter to Halt..."),
                  std::string::npos)
            << Run.Out;
      } else {
        EXPECT_EQ(Run.ExitCode, 255);
      }
      EXPECT_EQ(Run.Out.find("created with"), std::string::npos);
      EXPECT_EQ(ReadWholeFile(Dir / "trialout.txt"), Old);
      EXPECT_EQ(FilesIn(Dir), (std::set<std::string>{"trial.vrz", "trialout.txt"}));
    }
  }
}

// SIGTERM (what kill and timeout send) in the middle of a long write: the program ends as on
// a break, the old output stays and no temporary file is left. The signal is sent at the first
// dot of the pass; a pass that finished first is tried again.
TEST(UnpackPass, TerminatedDuringTheWriteKeepsTheOldOutput) {
  std::string Packed = Version;
  const std::string Moves = PackedMoves(400);
  for (int G = 0; G < 4000; ++G) Packed += "\xF9\x03\x82\xFB\x05\r\n" + Moves + "\x27\r\n";
  int Stopped = 0;
  for (int Try = 0; Try < 5 && Stopped == 0; ++Try) {
    TempDir Dir;
    WriteWholeFile(Dir / "trial.vrz", Packed);
    WriteWholeFile(Dir / "trialout.txt", "old games\r\n");
    const ProgramRun Run =
        RunVorlaneThenSignal(Dir.Path, "1 u\n\n", "Change item number? > .", SIGTERM);
    EXPECT_EQ(Run.ExitCode, 255);
    EXPECT_EQ(FilesIn(Dir), (std::set<std::string>{"trial.vrz", "trialout.txt"}));
    if (Run.Out.find("created with") == std::string::npos) {
      ++Stopped;
      EXPECT_EQ(ReadWholeFile(Dir / "trialout.txt"), "old games\r\n");
    }
  }
  EXPECT_EQ(Stopped, 1) << "every pass finished before the signal";
}

TEST(UnpackPass, DamagedGameStopsAfterTheGamesBeforeIt) {
  TempDir Dir;
  // The third game's tag text is shorter than any real tag.
  WriteWholeFile(Dir / "trial.vrz", PackedGames(2) + "[a] \r\n\x08\r\n" + PackedGames(1).substr(Version.size()));
  WriteWholeFile(Dir / "trialout.txt", "old games\r\n");
  const ProgramRun Run = RunVorlane(Dir.Path, UnpackTyping);
  EXPECT_EQ(Run.ExitCode, 0);
  EXPECT_EQ(AfterMenu(Run.Out), "\nTerminating Error: logic #3365\nPress Enter to Halt...");
  EXPECT_EQ(ReadWholeFile(Dir / "trialout.txt"), "\r\n" + PgnGames(2));
  EXPECT_EQ(FilesIn(Dir), (std::set<std::string>{"trial.vrz", "trialout.txt"}));
}

// No packed line holds a NUL or an LF: one is damage where it stands, never text that cuts the
// line or goes out raw. The menu ends on the code of every line no packed file holds, after
// the whole games before it; the command line says what and where, in every volume and for
// every number of threads, and keeps no output.
TEST(UnpackPass, ANulOrAnLfInsideALineIsDamage) {
  const std::string Game = "\xF9\x03\x82\xFB\x05\r\n\x08\x09\x27\r\n";
  const struct {
    const char* What;
    std::string Packed;
    std::string Err;
    int Games;  // whole before the damage
  } Cases[] = {
      {"NUL in a tag line", PackedGames(2) + std::string("\xF9\x03\x82\0\xFB\x05\r\n\x08\x27\r\n", 12) + Game,
       "volume 1, game 3, byte " + std::to_string(PackedGames(2).size() + 3) +
           ": NUL byte inside a packed line",
       2},
      {"LF in a move line", PackedGames(1) + "\xF9\x03\x82\xFB\x05\r\n\x08\n\x27\r\n",
       "volume 1, game 2, byte " + std::to_string(PackedGames(1).size() + 8) +
           ": LF byte inside a packed line",
       1},
      {"LF in the second volume", PackedGames(4000) + PackedGames(1) + "\n" + Game,
       "volume 2, game 4002, byte " + std::to_string(PackedGames(4000).size() + PackedGames(1).size()) +
           ": LF byte inside a packed line",
       4001},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    TempDir Dir;
    WriteWholeFile(Dir / "trial.vrz", C.Packed);
    const ProgramRun Menu = RunVorlane(Dir.Path, UnpackTyping);
    EXPECT_EQ(Menu.ExitCode, 0);
    const std::string Dots(size_t(C.Games / 50), '.');
    EXPECT_EQ(AfterMenu(Menu.Out), Dots + "\nTerminating Error: logic #4837\nPress Enter to Halt...");
    EXPECT_TRUE(ReadWholeFile(Dir / "trialout.txt") == "\r\n" + PgnGames(C.Games));
    for (const char* Threads : {"1", "4"}) {
      for (const char* Op : {"-d", "-t"}) {
        const ProgramRun Cli = RunVorlaneWithArgs(Dir.Path, {Op, "-T", Threads, "trial.vrz"});
        EXPECT_EQ(Cli.Err, "vorlane: trial.vrz: " + C.Err + "\n") << Op << " -T " << Threads;
        EXPECT_EQ(Cli.ExitCode, 1);
      }
    }
    EXPECT_EQ(FilesIn(Dir), (std::set<std::string>{"trial.vrz", "trialout.txt"}));
  }
}

// A file that does not begin as a packed file ends on its fatal screen before the version
// question: the output stays as it was.
TEST(UnpackPass, FileThatIsNoPackedFileKeepsTheOldOutput) {
  const struct {
    const char* What;
    std::string Bytes;
    std::string Message;
  } Cases[] = {
      {"empty", "", "logic #4837"},
      {"lines ended by LF", "[Event \"x\"]\n\n1. e4 *\n", "logic #4837"},
      {"one line without its end", "[Event \"x\"]", "input cut short since it was created"},
  };
  for (const auto& C : Cases) {
    TempDir Dir;
    WriteWholeFile(Dir / "trial.vrz", C.Bytes);
    WriteWholeFile(Dir / "trialout.txt", "old games\r\n");
    const ProgramRun Run = RunVorlane(Dir.Path, UnpackTyping);
    EXPECT_EQ(AfterMenu(Run.Out), "\nTerminating Error: " + C.Message + "\nPress Enter to Halt...")
        << C.What;
    EXPECT_EQ(ReadWholeFile(Dir / "trialout.txt"), "old games\r\n") << C.What;
  }
}

// A game past the most one file holds is damage: the games before it are written.
TEST(UnpackPass, AGamePastTheMostAFileHoldsEndsAfterTheOthers) {
  TempDir Dir;
  WriteWholeFile(Dir / "trial.vrz", PackedGames(4001));
  const ProgramRun Run = RunVorlane(Dir.Path, UnpackTyping);
  EXPECT_EQ(AfterMenu(Run.Out), std::string(4000 / 50, '.') +
                                    "\nTerminating Error: input larger than when created\n"
                                    "Press Enter to Halt...");
  EXPECT_TRUE(ReadWholeFile(Dir / "trialout.txt") == "\r\n" + PgnGames(4000));
}

TEST(UnpackPass, ReplacedOutputKeepsItsPermissions) {
  namespace fs = std::filesystem;
  for (const auto Mode : {fs::perms(0600), fs::perms(0640), fs::perms(0755)}) {
    TempDir Dir;
    WriteWholeFile(Dir / "trial.vrz", PackedGames(3));
    WriteWholeFile(Dir / "trialout.txt", "old\r\n");
    fs::permissions(Dir / "trialout.txt", Mode);
    EXPECT_EQ(AfterMenu(RunVorlane(Dir.Path, UnpackTyping).Out), Report(3));
    EXPECT_EQ(fs::status(Dir / "trialout.txt").permissions(), Mode);
  }
}

TEST(UnpackPass, MissingPackedFile) {
  TempDir Dir;
  const ProgramRun Run = RunVorlane(Dir.Path, UnpackTyping);
  EXPECT_EQ(Run.ExitCode, 0);
  EXPECT_NE(Run.Out.find("unexpected i/o error: 947"), std::string::npos) << Run.Out;
  EXPECT_FALSE(PathExists(Dir / "trialout.txt"));
}

TEST(UnpackPass, TagSectionRunIntoMovesComesBackInLinesAPgnFileHolds) {
  // A packed file of another packer that kept move text which followed the tags with no
  // empty line inside the tag section: it comes back in lines of at most 255 characters,
  // broken at spaces only.
  std::string Moves;
  for (int I = 1; I <= 30; ++I) Moves += std::to_string(I) + ". e4 e5 ";
  const std::string Section = "[Event \"Casual\"] [Result \"1-0\"] " + Moves;
  TempDir Dir;
  WriteWholeFile(Dir / "trial.vrz", Version + Section + "\r\n\x08\x09\x27\r\n");
  EXPECT_EQ(AfterMenu(RunVorlane(Dir.Path, UnpackTyping).Out), Report(1));
  const std::string Out = ReadWholeFile(Dir / "trialout.txt");
  const size_t TagsEnd = Out.find("\r\n\r\n", 2);
  ASSERT_NE(TagsEnd, std::string::npos) << Out;
  std::string Joined;
  size_t LineStart = 2;
  for (size_t End; (End = Out.find("\r\n", LineStart)) <= TagsEnd; LineStart = End + 2) {
    EXPECT_LE(End - LineStart, 255u) << Out.substr(LineStart, End - LineStart);
    Joined += Out.substr(LineStart, End - LineStart) + " ";
  }
  EXPECT_EQ(Joined, Section);
  EXPECT_EQ(Out.substr(TagsEnd), "\r\n\r\n1.e4 e5 1-0\r\n\r\n");
}

TEST(UnpackPass, WordsTooLongForAPgnLinePackBackTheSame) {
  const std::string Pgn = "[Event \"Casual\"]\r\n[Result \"1-0\"]\r\n\r\n1. e4 e5 2. Nf3\r\n" +
                          std::string(250, 'a') + "\r\n3. Nc6 " + std::string(200, 'b') + "\r\n" +
                          std::string(250, 'c') + " 1-0\r\n";
  TempDir First, Unpack, Second;
  WriteWholeFile(First / "trial.txt", Pgn);
  ASSERT_NE(RunVorlane(First.Path, "\n\n").Out.find(" written with 1 games"), std::string::npos);
  WriteWholeFile(Unpack / "trial.vrz", ReadWholeFile(First / "trial.vrz"));
  EXPECT_EQ(AfterMenu(RunVorlane(Unpack.Path, UnpackTyping).Out), Report(1));
  const std::string Out = ReadWholeFile(Unpack / "trialout.txt");
  size_t LineStart = 0;
  for (size_t End; (End = Out.find("\r\n", LineStart)) != std::string::npos; LineStart = End + 2)
    EXPECT_LE(End - LineStart, 255u) << Out.substr(LineStart, End - LineStart);
  WriteWholeFile(Second / "trial.txt", Out);
  const ProgramRun Run = RunVorlane(Second.Path, "\n\n");
  EXPECT_NE(Run.Out.find(" written with 1 games"), std::string::npos) << Run.Out;
  EXPECT_EQ(ReadWholeFile(Second / "trial.vrz"), ReadWholeFile(First / "trial.vrz"));
}
