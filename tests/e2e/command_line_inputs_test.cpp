// What the command line takes as input: the limits of the files it writes, FIFOs, inputs that
// are not PGN, and a pipe given to the program started without arguments.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/archive/archive_format.h"
#include "support/compressed_files.h"
#include "support/program_run.h"
#include "support/test_files.h"

namespace {

using namespace std::string_literals;

std::string Games(int N) {
  std::string Out;
  for (int G = 0; G < N; ++G)
    Out += "[Event \"a\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nc6 1-0\n\n";
  return Out;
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
  ProgramRun Run = RunVorlaneWithArgs(Dir, PlainPack(Args));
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
  ASSERT_EQ(RunVorlaneWithArgs(Source.Path, {"--plain", "-o", "packed.vrz", "big.pgn"}).ExitCode,
            0);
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
  const ProgramRun Run = RunShell(Dir.Path, "ulimit -f 8 && \"$V\" --plain -c big.pgn >out.vrz");
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_EQ(Run.Err, "vorlane: standard output: File too large\n");
}

// What pack refuses, told by the first bytes of the input or by its end: exit 1, nothing on
// standard output, no packed file and no rejects file. The same input from standard input
// says so of standard input.
TEST(CommandLineInputs, PackRefusesWhatIsNotPgn) {
  const std::string Packed = "@1.0 (beta)\r\n\xF9\x03\x82\xFB\x05\r\n\x08\x09\x27\r\n";
  const struct {
    const char* Name;
    std::string Bytes;
    const char* Why;
  } Cases[] = {
      // A compressed input is told by what it holds.
      {"a.pgn.gz", Compressed(StreamKind::Gzip, Packed), "already a packed file; use -d to unpack it"},
      {"a.pgn.zst", Compressed(StreamKind::Zstd, "hello world\n"),
       "not PGN: no tag or move text begins it"},
      {"a.pgn.xz", Compressed(StreamKind::Xz, Compressed(StreamKind::Gzip, Games(1))),
       "gzip-compressed, not PGN; decompress it first"},
      {"a.pgn.bz2", Compressed(StreamKind::Bzip2, ""), "no game found"},
      {"a.pgn.gz", "\x1F\x8B\x08\x08\x00\x00\x00\x00\x00\x03a.pgn\0\x8B\xF6"s,
       "compressed data ends early"},
      {"a.pgn.bz2", "BZh91AY&SY\x8C\x1B", "compressed data ends early"},
      {"a.pgn.zst", Compressed(StreamKind::Zstd, Games(2)) + "\x28\xB5\x2F\xFD\x24\x30\x81\x01\x00"s,
       "compressed data ends early"},
      {"a.pgn.xz", "\xFD" "7zXZ\0\0\x04\xE6\xD6\xB4\x46"s + std::string(600, 'x'),
       "xz data damaged: compressed data is corrupt"},
      {"games.vrz.zst", OpeningFrame() + Compressed(StreamKind::Zstd, Packed),
       "already a packed file; use -d to unpack it"},
      {"a.pgn.lz4", "\x04\x22\x4D\x18\x64\x40\xA7", "lz4-compressed, not PGN; decompress it first"},
      {"a.zip", "PK\x03\x04\x14\0\0\0\x08\0"s, "a zip archive, not PGN; extract it first"},
      {"games.vrz", Packed, "already a packed file; use -d to unpack it"},
      {"hello.txt", "hello world\n", "not PGN: no tag or move text begins it"},
      {"utf16.pgn", "\xFF\xFE[\0E\0v\0"s, "not PGN: no tag or move text begins it"},
      {"empty.pgn", "", "no game found"},
      {"blank.pgn", "\r\n\n  \n% an escape line\n\n", "no game found"},
  };
  for (const auto& C : Cases) {
    for (const bool Piped : {false, true}) {
      TempDir Dir;
      WriteWholeFile(Dir / C.Name, C.Bytes);
      const std::vector<std::vector<std::string>> Runs =
          Piped ? std::vector<std::vector<std::string>>{{"-c"}, {"-o", "out.vrz"}}
                : std::vector<std::vector<std::string>>{
                      {C.Name}, {"-c", C.Name}, {"-T", "4", C.Name}};
      for (const auto& Args : Runs) {
        const ProgramRun Run = RunVorlaneWithArgs(Dir.Path, Args, Piped ? C.Bytes : "");
        const std::string Shown = Piped ? "standard input" : C.Name;
        EXPECT_EQ(Run.ExitCode, 1) << C.Name << " " << Args[0];
        EXPECT_EQ(Run.Out, "") << C.Name << " " << Args[0];
        EXPECT_EQ(Run.Err, "vorlane: " + Shown + ": " + C.Why + "\n") << C.Name << " " << Args[0];
        EXPECT_EQ(NamesIn(Dir.Path), (std::set<std::string>{C.Name})) << C.Name << " " << Args[0];
      }
    }
  }
}

// "No game" is told at the input's end, whatever its size and however many workers read it,
// and only when no game was set aside either: a file of games that all go to the rejects file
// still packs, as before, into a file of none.
TEST(CommandLineInputs, NoGameIsToldAtTheEndOfAnyInput) {
  std::string Blank;
  while (Blank.size() < (size_t(3) << 20)) Blank += "\n% escape\n  \n";
  TempDir Dir;
  WriteWholeFile(Dir / "blank.pgn", Blank);
  for (const std::vector<std::string>& Args : {std::vector<std::string>{"-T", "1", "blank.pgn"},
                                               {"-T", "4", "blank.pgn"},
                                               {"--split", "-T", "4", "blank.pgn"}}) {
    const ProgramRun Run = RunVorlaneWithArgs(Dir.Path, Args);
    EXPECT_EQ(Run.ExitCode, 1) << Args[0];
    EXPECT_EQ(Run.Err, "vorlane: blank.pgn: no game found\n") << Args[0];
    EXPECT_EQ(NamesIn(Dir.Path), (std::set<std::string>{"blank.pgn"})) << Args[0];
  }
  WriteWholeFile(Dir / "bad.pgn", "[Event \"x\"]\n\n1. e4 {best e5 1-0\n");
  const ProgramRun Run = RunVorlaneWithArgs(Dir.Path, {"--plain", "-q", "bad.pgn"});
  EXPECT_EQ(Run.ExitCode, 2);
  EXPECT_EQ(Run.Err, "");
  EXPECT_EQ(ReadWholeFile(Dir / "bad.vrz"), "@1.0 (beta)\r\n");
  EXPECT_EQ(ReadWholeFile(Dir / "bad.rejects.pgn"), "[Event \"x\"]\n\n1. e4 {best e5 1-0\n\n");
}

// Games without tags, after a byte-order mark and blank lines, or in CR LF lines are PGN.
TEST(CommandLineInputs, PgnBeginsInTheWaysReadersTakeIt) {
  for (const std::string Pgn :
       {"\xEF\xBB\xBF\r\n\r\n[Event \"a\"]\r\n[Result \"1-0\"]\r\n\r\n1. e4 e5 1-0\r\n",
        "% written by hand\n1. e4 e5 2. Nf3 Nc6 *\n", "e4 e5 *\n", "{a note} 1. d4 *\n"}) {
    TempDir Dir;
    WriteWholeFile(Dir / "g.pgn", Pgn);
    const ProgramRun Run = RunVorlaneWithArgs(Dir.Path, {"--plain", "g.pgn"});
    EXPECT_NE(Run.ExitCode, 1) << Pgn << Run.Err;
    EXPECT_TRUE(PathExists(Dir / "g.vrz")) << Pgn;
  }
}

// A FIFO is read as a stream (as gzip -c and xz -c read it) when the output is standard output
// or named by -o, and by -t and -l; an output cannot be named after it. A device is refused.
TEST(CommandLineInputs, AFifoIsReadAsAStreamWithAnOutputOfItsOwn) {
  TempDir Dir;
  WriteWholeFile(Dir / "m.pgn", Games(5));
  ASSERT_EQ(RunVorlaneWithArgs(Dir.Path, {"--plain", "m.pgn"}).ExitCode, 0);
  ASSERT_EQ(RunVorlaneWithArgs(Dir.Path, {"m.pgn"}).ExitCode, 0);
  const std::string Packed = ReadWholeFile(Dir / "m.vrz.zst");
  ASSERT_EQ(RunShell(Dir.Path, "mkfifo p").ExitCode, 0);

  EXPECT_EQ(RunShell(Dir.Path, "cat m.pgn >p & \"$V\" -c p >c.vrz").ExitCode, 0);
  EXPECT_EQ(ReadWholeFile(Dir / "c.vrz"), Packed);
  EXPECT_EQ(RunShell(Dir.Path, "cat m.pgn >p & \"$V\" -o o.vrz p").ExitCode, 0);
  EXPECT_EQ(ReadWholeFile(Dir / "o.vrz"), Packed);
  EXPECT_EQ(RunShell(Dir.Path, "cat m.vrz >p & \"$V\" -d -o back.pgn p").ExitCode, 0);
  EXPECT_EQ(RunShell(Dir.Path, "\"$V\" -dc m.vrz >want.pgn").ExitCode, 0);
  EXPECT_EQ(ReadWholeFile(Dir / "back.pgn"), ReadWholeFile(Dir / "want.pgn"));
  EXPECT_EQ(RunShell(Dir.Path, "cat m.vrz >p & \"$V\" -t p").ExitCode, 0);
  // Process substitution gives a FIFO too.
  const ProgramRun Substituted = RunShell(Dir.Path, "bash -c '\"$V\" -c <(cat m.pgn) >s.vrz'");
  EXPECT_EQ(Substituted.ExitCode, 0);
  EXPECT_EQ(Substituted.Err, "");
  EXPECT_EQ(ReadWholeFile(Dir / "s.vrz"), Packed);

  const struct {
    std::vector<std::string> Args;
    std::string Err;
  } Refused[] = {
      {{"p"}, "vorlane: p: a FIFO (named pipe): read it with -c or -o\n"},
      {{"-d", "p"}, "vorlane: p: a FIFO (named pipe): read it with -c or -o\n"},
      {{"-c", "/dev/null"}, "vorlane: /dev/null: not a regular file or a FIFO\n"},
      {{"-l", "/dev/null"}, "vorlane: /dev/null: not a regular file or a FIFO\n"},
  };
  for (const auto& C : Refused) {
    const std::set<std::string> Before = NamesIn(Dir.Path);
    const ProgramRun Run = RunVorlaneWithArgs(Dir.Path, C.Args);
    EXPECT_EQ(Run.ExitCode, 1) << C.Args[0];
    EXPECT_EQ(Run.Err, C.Err) << C.Args[0];
    EXPECT_EQ(NamesIn(Dir.Path), Before) << C.Args[0];
  }
}

// Started without arguments, a pipe (or a file) of PGN is packed to standard output and one of
// a packed file unpacked, as with -c; nothing of the menu is shown and its settings file is
// not made. The bytes looked at to tell are packed or unpacked with the rest.
TEST(CommandLineInputs, WithoutArgumentsPgnOnStandardInputIsPacked) {
  TempDir Dir;
  const std::string Inputs[] = {Games(3), Games(3000), "\xEF\xBB\xBF\n\n" + Games(2),
                                "{no tags} 1. e4 e5 2. Nf3 *\n"};
  for (const std::string& Pgn : Inputs) {
    WriteWholeFile(Dir / "m.pgn", Pgn);
    const ProgramRun Want = RunVorlaneWithArgs(Dir.Path, {"-c", "m.pgn"});
    ASSERT_EQ(Want.ExitCode, 0);
    const ProgramRun Run = RunVorlane(Dir.Path, Pgn);
    EXPECT_EQ(Run.ExitCode, 0) << Pgn.size();
    EXPECT_EQ(Run.Err, "") << Pgn.size();
    EXPECT_TRUE(Run.Out == Want.Out) << Pgn.size();
    // A plain packed file on standard input is unpacked.
    const ProgramRun Plain = RunVorlaneWithArgs(Dir.Path, {"--plain", "-c", "m.pgn"});
    const ProgramRun Back = RunVorlane(Dir.Path, Plain.Out);
    const ProgramRun WantBack = RunVorlaneWithArgs(Dir.Path, {"-dc"}, Plain.Out);
    EXPECT_EQ(Back.ExitCode, 0) << Pgn.size();
    EXPECT_EQ(Back.Err, "") << Pgn.size();
    EXPECT_TRUE(Back.Out == WantBack.Out) << Pgn.size();
  }
  // Standard input a file, as `vorlane <m.pgn >m.vrz` gives it.
  WriteWholeFile(Dir / "m.pgn", Games(4));
  EXPECT_EQ(RunShell(Dir.Path, "\"$V\" <m.pgn >n.vrz && \"$V\" -c m.pgn >want.vrz").ExitCode, 0);
  EXPECT_EQ(ReadWholeFile(Dir / "n.vrz"), ReadWholeFile(Dir / "want.vrz"));
  EXPECT_FALSE(PathExists(Dir / "Vorlane.INI"));

  const ProgramRun Gzip = RunVorlane(Dir.Path, "\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03"s);
  EXPECT_EQ(Gzip.ExitCode, 1);
  EXPECT_EQ(Gzip.Out, "");
  EXPECT_EQ(Gzip.Err, "vorlane: standard input: compressed data ends early\n");
  const ProgramRun Lz4 = RunVorlane(Dir.Path, "\x04\x22\x4D\x18\x64\x40\xA7"s);
  EXPECT_EQ(Lz4.ExitCode, 1);
  EXPECT_EQ(Lz4.Err, "vorlane: standard input: lz4-compressed, not PGN; decompress it first\n");
  EXPECT_FALSE(PathExists(Dir / "Vorlane.INI"));
}

// Anything else on standard input is the menu's answers, read from their first byte: the
// same screens as typed. (The menu's transcripts show the same for every answer they type.)
TEST(CommandLineInputs, WithoutArgumentsAnswersStillGoToTheMenu) {
  for (const std::string Answers : {"q\n", "3 nothere.pgn\n\nn\nn\n", "", "\n\n"}) {
    TempDir Dir;
    WriteWholeFile(Dir / "trial.txt", Games(2));
    const ProgramRun Run = RunVorlane(Dir.Path, Answers);
    EXPECT_NE(Run.Out.find("Change item number? > "), std::string::npos) << Answers;
    EXPECT_EQ(Run.Err, "") << Answers;
  }
  TempDir Dir;
  WriteWholeFile(Dir / "trial.txt", Games(2));
  const ProgramRun Run = RunVorlane(Dir.Path, "\n\n");
  EXPECT_EQ(Run.ExitCode, 0);
  EXPECT_NE(AfterMenu(Run.Out).find("Done. Press Enter..."), std::string::npos);
  EXPECT_TRUE(PathExists(Dir / "trial.vrz"));
  EXPECT_TRUE(PathExists(Dir / "Vorlane.INI"));
}

}  // namespace
