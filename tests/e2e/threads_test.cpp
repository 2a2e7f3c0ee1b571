// The command line on worker threads: for every input, -T 2, 3 and 8, with the pack pass's
// usual chunk size and with a tiny one (VORLANE_TEST_CHUNK_BYTES, a test-only setting) that
// cuts chunks everywhere, give what -T 1 gives: standard output, standard error, exit code
// and the file written, byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pack_fixture.h"
#include "support/program_run.h"
#include "support/test_files.h"

namespace {

struct RunResult {
  ProgramRun Run;
  std::optional<std::string> File;  // the output file, when the run writes one
  std::map<std::string, std::string> Written;  // every file the run left, the rejects file too
};

RunResult RunIn(const std::string& Input, const std::string& Stdin,
                const std::vector<std::string>& Args, const std::string& OutName) {
  TempDir Dir;
  WriteWholeFile(Dir / "in", Input);
  RunResult R;
  R.Run = RunVorlaneWithArgs(Dir.Path, Args, Stdin);
  if (!OutName.empty() && PathExists(Dir / OutName)) R.File = ReadWholeFile(Dir / OutName);
  for (const std::string& Name : NamesIn(Dir.Path))
    if (Name != "in") R.Written[Name] = ReadWholeFile(Dir / Name);
  return R;
}

// Runs Args (the input is the file "in") at -T 1, then at more threads and chunk sizes.
void ExpectSameForEveryThreadCount(const std::string& Input, std::vector<std::string> Args,
                                   const std::string& OutName = "", const std::string& Stdin = "") {
  unsetenv("VORLANE_TEST_CHUNK_BYTES");
  std::vector<std::string> One = Args;
  One.insert(One.begin(), "-T1");
  const RunResult Want = RunIn(Input, Stdin, One, OutName);
  for (const char* Chunk : {"", "700"}) {
    if (*Chunk) setenv("VORLANE_TEST_CHUNK_BYTES", Chunk, 1);
    for (const char* T : {"-T2", "-T3", "-T8", "--threads=0"}) {
      std::vector<std::string> Many = Args;
      Many.insert(Many.begin(), T);
      const RunResult Got = RunIn(Input, Stdin, Many, OutName);
      SCOPED_TRACE(std::string(T) + " chunk " + (*Chunk ? Chunk : "default"));
      EXPECT_EQ(Got.Run.ExitCode, Want.Run.ExitCode);
      EXPECT_EQ(Got.Run.Err, Want.Run.Err);
      EXPECT_TRUE(Got.Run.Out == Want.Run.Out) << "standard output differs";
      EXPECT_TRUE(Got.File == Want.File) << "the file written differs";
      EXPECT_TRUE(Got.Written == Want.Written) << "the files left differ";
    }
  }
  unsetenv("VORLANE_TEST_CHUNK_BYTES");
}

// Every input is packed to standard output, to a named file and from standard input, which makes
// 27 runs of the program for each case.
void ExpectSamePacking(const std::string& Pgn) {
  ExpectSameForEveryThreadCount(Pgn, {"-c", "in"});
  ExpectSameForEveryThreadCount(Pgn, {"-o", "out.vrz", "in"}, "out.vrz");
  ExpectSameForEveryThreadCount(Pgn, {"-c", "-"}, "", Pgn);  // a pipe
}

// Besides the three ways of unpacking, -t and -l must also give the same messages, output and exit
// code on any number of threads.
void ExpectSameUnpacking(const std::string& Packed) {
  ExpectSameForEveryThreadCount(Packed, {"-dc", "in"});
  ExpectSameForEveryThreadCount(Packed, {"-d", "-o", "out.pgn", "in"}, "out.pgn");
  ExpectSameForEveryThreadCount(Packed, {"-dc", "-"}, "", Packed);
  ExpectSameForEveryThreadCount(Packed, {"-t", "in"});
  ExpectSameForEveryThreadCount(Packed, {"-l", "in"});
}

// Only tags, without even a result. The caller adds the empty line that parts it from the next
// game.
std::string GameWithoutMoves(int Round, const std::string& Eol) {
  return "[Event \"Moscow\"]" + Eol + "[Round \"" + std::to_string(Round) + "\"]" + Eol;
}

TEST(Threads, PackGivesTheSameForEveryInput) {
  struct Case {
    const char* Name;
    std::string Pgn;
  };
  std::string NoMoves;
  for (int G = 1; G <= 4100; ++G)
    NoMoves += (G % 3 ? Game(G, "\n") : GameWithoutMoves(G, "\n")) + "\n";
  const std::string Late = Games(9000, "\n");
  // A game longer than the sequential reader's buffer of several blocks, among games that
  // fill and refill it.
  std::string Comment;
  while (Comment.size() < 2'500'000) Comment += "a long comment line of words\n";
  const std::string LongGame = Games(2000, "\n") + "\n[Event \"long\"]\n\n1. e4 {" + Comment +
                               "} e5 1-0\n\n" + Games(2000, "\n");
  // Games set aside all through the input, each ending a chunk somewhere at the tiny chunk
  // size: a packed section too long, which ends where it ends, and comments and variations
  // left open, which read on over the games after them until a later one closes them (a
  // comment over 60 games is then too long to pack).
  std::string LongMoves;
  while (LongMoves.size() < 40'000) LongMoves += "Nf3 Nf6 Ng1 Ng8 ";
  const std::string TooLong = "[Event \"too long\"]\n\n" + LongMoves + "1/2-1/2\n\n";
  const std::string OpenComment = "[Event \"open\"]\n\n1. e4 {still open 1-0\n\n";
  const std::string ClosingComment = "[Event \"closes\"]\n\n1. d4 {closed} d5 0-1\n\n";
  const std::string OpenVariation = "[Event \"variation\"]\n\n1. e4 (1. d4 1-0\n\n";
  const std::string ClosingVariation = "[Event \"closes it\"]\n\n1. c4 e5) 0-1\n\n";
  std::string SetAside;
  for (int Part = 0; Part < 40; ++Part) {
    SetAside += Games(30 + Part * 7, "\n") + "\n\n";
    switch (Part % 5) {
      case 0: SetAside += TooLong; break;
      case 1: SetAside += OpenComment + Games(3, "\n") + "\n\n" + ClosingComment; break;
      case 2: SetAside += OpenVariation + Games(2, "\n") + "\n\n" + ClosingVariation; break;
      case 3: SetAside += TooLong + TooLong; break;
      case 4: SetAside += OpenComment + Games(60, "\n") + "\n\n" + ClosingComment; break;
    }
  }
  SetAside += OpenComment + Games(20, "\n");  // open to the input's end
  // A comment never closed in a game longer than the longest game text held.
  std::string Unclosed = Games(1000, "\n") + "\n\n[Event \"open\"]\n\n1. e4 {";
  while (Unclosed.size() < 1'200'000) Unclosed += "a comment line without an end\n";
  Unclosed += "\n\n" + Games(1000, "\n");
  const std::vector<Case> Cases = {
      {"games set aside all through", SetAside},
      {"a game too long to hold, never closed", Unclosed},
      {"LF", Games(8100, "\n")},
      {"CR LF", Games(8000, "\r\n")},
      {"LF CR", Games(4100, "\n\r")},
      {"exactly two volumes", Games(8000, "\n") + "\n\n\n"},
      {"Ctrl-Z", Games(4500, "\n") + "\n\x1a[Event \"after\"]\n\n1. e4 1-0\n"},
      {"Ctrl-Z inside a line", Games(4500, "\n") + "\n[Event \"x\x1a\"]\n"},
      {"games without moves", NoMoves},
      {"a refusal in a late chunk", Late + "\n\n1. e4 e5 1-0\n\n" + Games(50, "\n")},
      {"a line too long late", Late + "\n" + std::string(400, 'x') + "\n\n" + Games(3, "\n")},
      {"move text without a result at a chunk's end",
       Games(6000, "\n") + "\n[Event \"x\"]\n\n1. e4 e5\n\n" + Games(3000, "\n")},
      {"a game longer than the reader's buffer", LongGame + "\n\n1. e4 e5 1-0\n\n" + Games(9, "\n")},
      {"an empty input", ""},
      {"empty lines only", "\n\n\r\n"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    ExpectSamePacking(C.Pgn);
  }
}

TEST(Threads, PackGivesTheSameForACorpusCollection) {
  if (!CorpusAvailable()) GTEST_SKIP() << "no corpus";
  const std::string One = ReadWholeFile(CorpusFile("clean/chesslablab_Anand.pgn"));
  // The collection is repeated until it passes 3 MB, each copy followed by a line end that keeps
  // it apart from the next.
  std::string Pgn;
  while (Pgn.size() < 3'000'000) Pgn += One + "\n";
  ExpectSameForEveryThreadCount(Pgn, {"-c", "in"});
}

TEST(Threads, UnpackGivesTheSameForWholeAndDamagedFiles) {
  const std::string Packed = PackedVolumes(12500);
  // Searching from 1 skips the version line at the very start and finds the one that opens the
  // second volume.
  const size_t Second = Packed.find(VersionLine, 1);
  std::string Flipped = Packed;
  // Overwrites the fourth byte after the second version line, inside that volume's first game, and
  // leaves the first volume whole.
  Flipped[Second + VersionLine.size() + 3] = '\x01';
  std::string Lost = Packed;
  // Keeps five characters of the third version line and removes the 200 bytes after them: the rest
  // of that line and the start of the games behind it.
  Lost.erase(Packed.find(VersionLine, Second + 1) + 5, 200);
  // The cut at a volume's end falls just before the third version line, so two complete volumes
  // remain. The other cut takes 160000 bytes off the end, wherever that falls.
  const std::vector<std::pair<const char*, std::string>> Cases = {
      {"whole", Packed},
      {"cut short in the third volume", Packed.substr(0, Packed.size() - 4000 * 40)},
      {"cut at a volume's end", Packed.substr(0, Packed.find(VersionLine, Second + 1))},
      {"a damaged byte in the second volume", Flipped},
      {"a damaged version line", Lost},
      {"not packed", Games(10, "\n")},
      {"empty", ""},
  };
  for (const auto& [Name, Bytes] : Cases) {
    SCOPED_TRACE(Name);
    ExpectSameUnpacking(Bytes);
  }
}

}  // namespace
