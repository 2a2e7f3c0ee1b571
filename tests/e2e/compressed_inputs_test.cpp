// Packing PGN compressed with zstd, gzip, bzip2 or xz: what is packed is what the stream holds,
// byte for byte as its plain file packs; a damaged or cut stream leaves nothing behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/archive/archive_format.h"
#include "support/compressed_files.h"
#include "support/program_run.h"
#include "support/test_files.h"

namespace {

using namespace std::string_literals;

constexpr StreamKind Kinds[] = {StreamKind::Zstd, StreamKind::Gzip, StreamKind::Bzip2,
                                StreamKind::Xz};

std::string NameOf(StreamKind Kind) { return std::string(StreamKindName(Kind)); }

// Games that pack, and one that is set aside.
std::string SomePgn(int N) {
  std::string Out;
  for (int G = 1; G <= N; ++G)
    Out += "[Event \"Game " + std::to_string(G) + "\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 {" +
           std::to_string(G * 7919) + "} Nc6 1-0\n\n";
  return Out + "[Event \"set aside\"]\n\n1. e4 {never closed 1-0\n\n";
}

// A zstd skippable frame holding Content, as pzstd begins its files with one.
std::string Skippable(std::string_view Content) {
  std::string F = "\x50\x2A\x4D\x18"s;
  for (int I = 0; I < 4; ++I) F += char((Content.size() >> (8 * I)) & 0xFF);
  return F + std::string(Content);
}

// Each format, in one stream or several, from a file, standard input or the program started
// without arguments, packs to the bytes its PGN packs to with the same options (the rejects
// file too), and says the same.
TEST(CompressedInputs, PackAsThePlainFileDoes) {
  const std::string Pgn = SomePgn(4500);  // two volumes
  const std::string Half = Pgn.substr(0, Pgn.size() / 2), Rest = Pgn.substr(Pgn.size() / 2);
  const std::string Commands[] = {"\"$V\" -c g.pgn", "\"$V\" -c -T 3 g.pgn",
                                  "\"$V\" -o o.vrz g.pgn", "\"$V\" -c <g.pgn",
                                  "cat g.pgn | \"$V\""};
  struct Outcome {
    ProgramRun Run;
    std::set<std::string> Names;
    std::string Written;  // o.vrz and the rejects file
  };
  const auto RunIn = [](const std::string& Bytes, const std::string& Command) {
    TempDir Dir;
    WriteWholeFile(Dir / "g.pgn", Bytes);  // told by its bytes, whatever its name
    Outcome O{RunShell(Dir.Path, Command, true), {}, {}};
    O.Names = NamesIn(Dir.Path);
    for (const char* Name : {"o.vrz", "g.rejects.pgn"})
      if (PathExists(Dir / Name)) O.Written += ReadWholeFile(Dir / Name) + "|";
    return O;
  };
  for (const std::string& Command : Commands) {
    const Outcome Want = RunIn(Pgn, Command);
    ASSERT_EQ(Want.Run.ExitCode, 2) << Command << Want.Run.Err;
    for (const StreamKind Kind : Kinds) {
      std::vector<std::string> Streams = {Compressed(Kind, Pgn),
                                          Compressed(Kind, Half) + Compressed(Kind, Rest)};
      if (Kind == StreamKind::Zstd) Streams.push_back(Skippable("\x10\0\0\0"s) + Streams[1]);
      for (const std::string& Stream : Streams) {
        const Outcome Got = RunIn(Stream, Command);
        const std::string What = NameOf(Kind) + " " + std::to_string(Stream.size()) + ": " + Command;
        EXPECT_EQ(Got.Run.ExitCode, Want.Run.ExitCode) << What;
        EXPECT_TRUE(Got.Run.Out == Want.Run.Out) << What;
        EXPECT_EQ(Got.Run.Err, Want.Run.Err) << What;
        EXPECT_EQ(Got.Names, Want.Names) << What;
        EXPECT_TRUE(Got.Written == Want.Written) << What;
      }
    }
  }
}

// A stream damaged or cut short, anywhere: the decoder's words, exit 1, and nothing left
// behind, not even the rejects of games that the damage made before it was found.
TEST(CompressedInputs, DamageLeavesNothing) {
  const std::string Pgn = SomePgn(6000);
  for (const StreamKind Kind : Kinds) {
    const std::string Whole = Compressed(Kind, Pgn);
    std::string Damaged = Whole;
    for (size_t I = Whole.size() / 2; I < Whole.size() / 2 + 8; ++I) Damaged[I] = char(~Damaged[I]);
    const std::string Cases[] = {Whole.substr(0, Whole.size() - 5), Whole.substr(0, 3000),
                                 Damaged};
    for (const std::string& Stream : Cases) {
      TempDir Dir;
      WriteWholeFile(Dir / "g.pgn.x", Stream);
      const std::string What = NameOf(Kind) + " " + std::to_string(Stream.size());
      for (const std::vector<std::string>& Args :
           {std::vector<std::string>{"g.pgn.x"}, {"-T", "1", "-o", "o.vrz", "g.pgn.x"}}) {
        const ProgramRun Run = RunVorlaneWithArgs(Dir.Path, Args);
        EXPECT_EQ(Run.ExitCode, 1) << What;
        EXPECT_TRUE(std::regex_search(
            Run.Err, std::regex("(^|\n)vorlane: g\\.pgn\\.x: (compressed data ends early|" +
                                NameOf(Kind) + " data damaged: [^\n]+)\n$")))
            << What << "\n" << Run.Err;
        EXPECT_EQ(NamesIn(Dir.Path), std::set<std::string>{"g.pgn.x"}) << What;
      }
      const ProgramRun Piped = RunVorlaneWithArgs(Dir.Path, {"-c"}, Stream);
      EXPECT_EQ(Piped.ExitCode, 1) << What;
      EXPECT_NE(Piped.Err.find("vorlane: standard input: "), std::string::npos) << What;
    }
  }
  // Within its first bytes: told before anything else; the next file goes on.
  TempDir Dir;
  WriteWholeFile(Dir / "g.pgn.gz", Compressed(StreamKind::Gzip, Pgn).substr(0, 1000));
  WriteWholeFile(Dir / "ok.pgn", "[Event \"a\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0\n\n");
  const ProgramRun Run = RunVorlaneWithArgs(Dir.Path, {"g.pgn.gz", "ok.pgn"});
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_EQ(Run.Err, "vorlane: g.pgn.gz: compressed data ends early\n");
  EXPECT_EQ(NamesIn(Dir.Path), (std::set<std::string>{"g.pgn.gz", "ok.pgn", "ok.vrz.zst"}));
}

// The program started without arguments takes an archive on standard input as -dc does.
TEST(CompressedInputs, AnArchiveOnStandardInputIsUnpacked) {
  TempDir Dir;
  WriteWholeFile(Dir / "g.pgn", "[Event \"a\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0\n\n");
  ASSERT_EQ(RunVorlaneWithArgs(Dir.Path, {"-o", "g.vrz", "g.pgn"}).ExitCode, 0);
  const std::string Archive = OpeningFrame() + Compressed(StreamKind::Zstd, ReadWholeFile(Dir / "g.vrz"));
  const ProgramRun Want = RunVorlaneWithArgs(Dir.Path, {"-dc"}, Archive);
  const ProgramRun Run = RunVorlane(Dir.Path, Archive);
  EXPECT_EQ(Run.ExitCode, Want.ExitCode);
  EXPECT_EQ(Run.Out, Want.Out);
  EXPECT_EQ(Run.Err, Want.Err);
  EXPECT_FALSE(PathExists(Dir / "Vorlane.INI"));
}

// The meter on a terminal counts the compressed bytes taken against the file's size: it shows
// shares of the file below 100% while the pack goes on.
TEST(CompressedInputs, ProgressIsOfTheCompressedFile) {
  if (std::system("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "no script(1)";
  std::string Pgn = SomePgn(20000);
  while (Pgn.size() < (size_t(64) << 20)) Pgn += Pgn;  // packs in over a second
  TempDir Dir;
  WriteWholeFile(Dir / "big.pgn.gz", Compressed(StreamKind::Gzip, Pgn));
  Pgn.clear();
  Pgn.shrink_to_fit();
  std::string Shown;
  const std::string Shell = "cd '" + Dir.Path + "' && script -qec '" + VORLANE_BINARY +
                            " -T 1 -o big.vrz big.pgn.gz; echo rc=$?' /dev/null 2>&1";
  if (FILE* P = popen(Shell.c_str(), "r")) {
    char Buf[4096];
    for (size_t N; (N = fread(Buf, 1, sizeof Buf, P)) > 0;) Shown.append(Buf, N);
    pclose(P);
  }
  EXPECT_NE(Shown.find("rc=2"), std::string::npos) << Shown;
  std::smatch M;
  ASSERT_TRUE(std::regex_search(Shown, M, std::regex("vorlane: big\\.pgn\\.gz: ([0-9]+)%, [0-9]+ games")))
      << Shown;
  EXPECT_LT(std::stoi(M[1]), 100) << Shown;
}

}  // namespace
