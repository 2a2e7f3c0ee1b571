// The reader of any PGN against the pack pass over the real collections: every game the pass
// accepts packs to the same two sections, and every raw file's games either pack or are set
// aside with a reason.
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/packer/any_pgn_game.h"
#include "core/packer/pack_pass.h"
#include "support/test_files.h"

namespace {

struct PackedGame {
  std::string Tags, Moves;
};

std::string TextOf(const std::unique_ptr<char[]>& P) { return P ? std::string(P.get()) : ""; }

struct FoundGame {
  std::string Text;
  int64_t FirstLine;
};

std::vector<FoundGame> GamesOf(const std::string& Input) {
  std::vector<FoundGame> Games;
  GameScanRec Scan;
  GameTextRec G;
  while (NextGameText(Input, true, Scan, G) == GameScan::Game)
    Games.push_back({Input.substr(G.Begin, G.End - G.Begin), G.FirstLine});
  return Games;
}

// The pack pass over Text as a whole file: its games while it accepts them, all volumes.
// Refused: the game it stopped in is left out.
std::vector<PackedGame> MenuGames(const std::string& Text, bool& Refused) {
  PackWorkRec Work;
  InitPackWorkRec(Work);
  auto Data = std::make_unique<char[]>(Text.size() + 1);
  std::memcpy(Data.get(), Text.data(), Text.size());
  TextFile In;
  OpenMemoryReader(In, std::move(Data), Text.size());
  std::vector<PackedGame> Games;
  Refused = false;
  for (;;) {
    const PassEnd End = ReadPgnGames(Work, In, PackHooks{});
    int Count = Work.Games.GameCount;
    if (End.Outcome != PassOutcome::Done) {
      Refused = true;
      --Count;
    }
    for (int G = 1; G <= Count; ++G)
      Games.push_back({TextOf(Game(Work.Games, G).TagLine), TextOf(Game(Work.Games, G).MoveLine)});
    if (Refused || !End.MoreInput) return Games;
  }
}

bool PackNew(const FoundGame& F, PackedGame& Out, GameRejectRec& Why) {
  PackWorkRec Work;  // no state of the pass is needed: a bare record
  GameRec Rec;
  if (!PackGameText(F.Text, F.FirstLine, false, Work, Rec, Why)) return false;
  Out = {TextOf(Rec.TagLine), TextOf(Rec.MoveLine)};
  return true;
}

std::vector<std::string> CorpusPgnFiles(const std::string& Folder) {
  std::vector<std::string> Files;
  for (const std::string& Name : NamesIn(CorpusFile(Folder)))
    if (Name.ends_with(".pgn")) Files.push_back(Folder + "/" + Name);
  return Files;
}

// Same bytes, or the same with the extra tag after the pass's tag line: tag values whose
// exact bytes the pass loses (a run of blanks, a tab) are kept in it.
enum class Match { Same, SameWithExtraTag, Differs };
Match Compare(const PackedGame& Old, const PackedGame& New) {
  if (Old.Tags == New.Tags && Old.Moves == New.Moves) return Match::Same;
  if (Old.Moves == New.Moves && New.Tags.starts_with(Old.Tags) &&
      New.Tags.substr(Old.Tags.size()).starts_with("[Vz "))
    return Match::SameWithExtraTag;
  return Match::Differs;
}

// Game by game: each game the reader finds, packed alone by the pack pass and by the reader;
// and over whole files, the pass's games in order against the reader's up to where it stops.
TEST(AnyPgnCorpus, GamesThePackPassAcceptsPackToTheSameBytes) {
  REQUIRE_CORPUS();
  int Compared = 0, WithExtraTag = 0, FilesCompared = 0;
  for (const std::string Folder : {"clean", "raw"}) {
    for (const std::string& File : CorpusPgnFiles(Folder)) {
      const std::string Text = ReadWholeFile(CorpusFile(File));
      const std::vector<FoundGame> Found = GamesOf(Text);
      for (const FoundGame& F : Found) {
        bool Refused;
        const std::vector<PackedGame> Old = MenuGames(F.Text, Refused);
        if (Refused || Old.size() != 1) continue;
        PackedGame New;
        GameRejectRec Why;
        ASSERT_TRUE(PackNew(F, New, Why)) << File << ":" << Why.LineNo << ": " << Why.Reason;
        const Match M = Compare(Old[0], New);
        EXPECT_NE(M, Match::Differs) << File << ":" << F.FirstLine;
        ++Compared;
        WithExtraTag += M == Match::SameWithExtraTag;
      }
      // The menu ends a game at an empty line inside its tags; the command line reads on, as
      // PGN readers do.
      if (File == "raw/pychess_chessbase-empty-line.pgn") continue;
      bool Refused;
      const std::vector<PackedGame> Old = MenuGames(Text, Refused);
      ASSERT_LE(Old.size(), Found.size()) << File;
      for (size_t K = 0; K < Old.size(); ++K) {
        PackedGame New;
        GameRejectRec Why;
        ASSERT_TRUE(PackNew(Found[K], New, Why)) << File << ":" << Why.LineNo << ": " << Why.Reason;
        ASSERT_NE(Compare(Old[K], New), Match::Differs) << File << ":" << Found[K].FirstLine;
      }
      if (!Refused) {
        EXPECT_EQ(Old.size(), Found.size()) << File;
        ++FilesCompared;
      }
    }
  }
  std::cout << "games compared one by one: " << Compared << ", of them " << WithExtraTag
            << " with an extra tag for exact tag values; whole files taken by the pass: "
            << FilesCompared << "\n";
  EXPECT_GT(Compared, 1000);
}

// Every game of every raw file packs, or is set aside with a reason; the tally is printed.
TEST(AnyPgnCorpus, RawFilesPackOrSetGamesAsideWithAReason) {
  REQUIRE_CORPUS();
  for (const std::string& File : CorpusPgnFiles("raw")) {
    const std::string Text = ReadWholeFile(CorpusFile(File));
    int Packed = 0, Rejected = 0;
    std::map<std::string, int> Reasons;
    for (const FoundGame& F : GamesOf(Text)) {
      PackedGame New;
      GameRejectRec Why;
      if (PackNew(F, New, Why)) {
        ++Packed;
      } else {
        ++Rejected;
        ++Reasons[Why.Reason];
        EXPECT_FALSE(Why.Reason.empty()) << File;
        EXPECT_GE(Why.LineNo, F.FirstLine) << File;
      }
    }
    std::cout << File << ": " << Packed << " packed, " << Rejected << " set aside";
    for (const auto& [Reason, N] : Reasons) std::cout << "; " << N << " " << Reason;
    std::cout << "\n";
    EXPECT_GT(Packed, 0) << File;
  }
}

}  // namespace
