// Pack, unpack and pack again every clean collection of the corpus that packs: the two packed
// files are identical, and every game keeps its tags and moves.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/program_run.h"
#include "support/test_files.h"

namespace {

struct CorpusCase {
  const char* File;
  int Games;
  int PeerGames = Games;  // games that another PGN reader finds in the unpacked file
};

const CorpusCase CleanFiles[] = {
    {"chesslablab_Anand.pgn", 4000},
    {"chesslablab_Capablanca.pgn", 596},
    {"chesslablab_Carlsen.pgn", 4000},
    {"chesslablab_Chiburdanidze.pgn", 1346},
    {"chesslablab_Fischer.pgn", 827},
    {"chesslablab_Gaprindashvili.pgn", 1218},
    {"chesslablab_Hou.pgn", 2275},
    {"chesslablab_Kosteniuk.pgn", 4000},
    {"chesslablab_Kramnik.pgn", 3878},
    {"chesslablab_Stefanova.pgn", 3443},
    {"modern_cct2023_knockouts_eval.pgn", 29},
    {"modern_cct2024_rr_day1_eval.pgn", 28},
    {"modern_chesscom_faheem.pgn", 823},
    {"pgn2tex_London1851.pgn", 251},
    {"pgn2tex_Philidor.pgn", 6},
    {"pgn2tex_Tarrasch7games.pgn", 7},
    {"pgn2tex_WorldChamp1886.pgn", 20},
};

// Files kept as they stand in their repositories (CR LF line ends, an empty line inside a
// tag section) that pack all the same.
const CorpusCase RawFiles[] = {
    {"chesslablab_Fischer.pgn", 827},
    {"chesslablab_Gaprindashvili.pgn", 1218},
    {"pgn2tex_London1851.pgn", 251},
    // An empty line inside the tag section makes two games of it: the first without moves,
    // which a PGN reader joins to the next.
    {"pychess_chessbase-empty-line.pgn", 2, 1},
    {"pychess_kasparov-deep-blue-1997.pgn", 6},
    {"pychess_molinari-bordais-1979.pgn", 1},
    {"pychess_nepomniachtchi-liren-game1.pgn", 1},
};

// One game as tokens: the words of its tag section, and its moves without move numbers.
struct GameTokens {
  std::vector<std::string> Tags;
  std::vector<std::string> Moves;
};

std::vector<std::string> Words(const std::string& Line) {
  std::istringstream In(Line);
  std::vector<std::string> Out;
  for (std::string W; In >> W;) Out.push_back(W);
  return Out;
}

// A move number ("12.", "12...") glued to its move or standing alone is dropped.
std::string WithoutMoveNumber(const std::string& W) {
  size_t I = 0;
  while (I < W.size() && std::isdigit(static_cast<unsigned char>(W[I]))) ++I;
  if (I == 0 || I == W.size() || W[I] != '.') return W;
  while (I < W.size() && W[I] == '.') ++I;
  return W.substr(I);
}

// Games as the packer sees them: a tag section runs up to an empty line, and a tag line that
// does not continue one begins a game.
std::vector<GameTokens> ParseGames(const std::string& Pgn) {
  std::vector<GameTokens> Games;
  bool InTags = false;
  std::istringstream In(Pgn);
  for (std::string Line; std::getline(In, Line);) {
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    const std::vector<std::string> Ws = Words(Line);
    if (Ws.empty()) {
      InTags = false;
      continue;
    }
    const bool Tag = Ws.front().front() == '[';
    if (Tag && !InTags) Games.emplace_back();
    InTags = Tag;
    if (Games.empty()) continue;
    for (const std::string& W : Ws) {
      if (Tag) {
        Games.back().Tags.push_back(W);
      } else if (const std::string M = WithoutMoveNumber(W); !M.empty()) {
        Games.back().Moves.push_back(M);
      }
    }
  }
  return Games;
}

std::string Packed(const std::string& Pgn, int Games) {
  TempDir Dir;
  WriteWholeFile(Dir / "trial.txt", Pgn);
  const ProgramRun Run = RunVorlane(Dir.Path, "\n\n");
  EXPECT_EQ(Run.ExitCode, 0);
  EXPECT_NE(Run.Out.find(" RovURU file trial.vrz written with " + std::to_string(Games) + " games"),
            std::string::npos)
      << AfterMenu(Run.Out);
  return ReadWholeFile(Dir / "trial.vrz");
}

std::string Unpacked(const std::string& PackedFile, int Games) {
  TempDir Dir;
  WriteWholeFile(Dir / "trial.vrz", PackedFile);
  const ProgramRun Run = RunVorlane(Dir.Path, "1 u\n\n\n");
  EXPECT_EQ(Run.ExitCode, 0);
  EXPECT_NE(Run.Out.find(" File trialout.txt created with " + std::to_string(Games) + " games"),
            std::string::npos)
      << AfterMenu(Run.Out);
  return ReadWholeFile(Dir / "trialout.txt");
}

void ExpectRoundTrip(const std::string& Folder, const CorpusCase& C) {
  SCOPED_TRACE(Folder + C.File);
  const std::string Original = ReadWholeFile(CorpusFile(Folder + C.File));
  ASSERT_FALSE(Original.empty());
  const std::string First = Packed(Original, C.Games);
  const std::string Pgn = Unpacked(First, C.Games);
  EXPECT_TRUE(Packed(Pgn, C.Games) == First) << "second pack differs";

  std::vector<GameTokens> Before = ParseGames(Original);
  const std::vector<GameTokens> After = ParseGames(Pgn);
  ASSERT_GE(Before.size(), size_t(C.Games));
  Before.resize(size_t(C.Games));
  ASSERT_EQ(After.size(), Before.size());
  for (size_t G = 0; G < Before.size(); ++G) {
    ASSERT_EQ(After[G].Tags, Before[G].Tags) << "game " << G + 1;
    ASSERT_EQ(After[G].Moves, Before[G].Moves) << "game " << G + 1;
  }
}

}  // namespace

TEST(RoundTrip, CleanCorpusPacksBackToTheSameBytes) {
  REQUIRE_CORPUS();
  for (const CorpusCase& C : CleanFiles) ExpectRoundTrip("clean/", C);
}

TEST(RoundTrip, RawFilesThatPackComeBackTheSame) {
  REQUIRE_CORPUS();
  for (const CorpusCase& C : RawFiles) ExpectRoundTrip("raw/", C);
}

TEST(RoundTrip, PgnExtractReadsEveryUnpackedFile) {
  REQUIRE_CORPUS();
  const std::string Tool = PgnExtract();
  if (Tool.empty()) {
    if (CorpusRequired()) FAIL() << "pgn-extract required but not installed";
    GTEST_SKIP() << "pgn-extract is not installed";
  }
  std::vector<std::pair<std::string, CorpusCase>> Files;
  for (const CorpusCase& C : CleanFiles) Files.emplace_back("clean/", C);
  for (const CorpusCase& C : RawFiles) Files.emplace_back("raw/", C);
  for (const auto& [Folder, C] : Files) {
    SCOPED_TRACE(Folder + C.File);
    const std::string Original = ReadWholeFile(CorpusFile(Folder + C.File));
    TempDir Dir;
    WriteWholeFile(Dir / "unpacked.pgn", Unpacked(Packed(Original, C.Games), C.Games));
    // Silent mode logs only problems; every game it reads comes out with an Event tag. Its
    // progress count goes to standard error.
    const std::string Command = Tool + " --quiet -s -l " + (Dir / "log.txt") + " -o " +
                                (Dir / "out.pgn") + " " + (Dir / "unpacked.pgn") + " 2>" +
                                (Dir / "progress.txt");
    ASSERT_EQ(std::system(Command.c_str()), 0) << Command;
    EXPECT_EQ(ReadWholeFile(Dir / "log.txt"), "");
    const std::string Out = ReadWholeFile(Dir / "out.pgn");
    int Games = 0;
    for (size_t At = 0; (At = Out.find("[Event ", At)) != std::string::npos; ++At)
      if (At == 0 || Out[At - 1] == '\n') ++Games;
    EXPECT_EQ(Games, C.PeerGames);
  }
}
