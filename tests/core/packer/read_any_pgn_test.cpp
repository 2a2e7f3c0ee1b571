// The command line's reader: a chunk whose last game is set aside stays clean unless that game
// reads on past the chunk's end; a reader asked to pause gives the input back between games,
// where a fresh reader goes on as the one reader would have; a game too long to hold is set
// aside as it is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/packer/find_chunk_cut.h"
#include "core/packer/pack_chunk.h"
#include "core/packer/read_any_pgn.h"

namespace {

std::string Game(int Round, const std::string& Moves) {
  return "[Event \"e\"]\n[Round \"" + std::to_string(Round) + "\"]\n\n" + Moves + "\n\n";
}

std::string LongMoves() {
  std::string Moves;
  while (Moves.size() < 40'000) Moves += "Nf3 Nf6 Ng1 Ng8 ";
  return Moves + "1/2-1/2";
}

TEST(PackAnyChunk, ALastGameSetAsideIsCleanUnlessItReadsOnPastTheCut) {
  const struct {
    const char* Name;
    std::string Last;  // the chunk's last game
    bool Clean;
    size_t Rejects;
  } Cases[] = {
      {"packed section too long", Game(2, LongMoves()), true, 1},
      {"no result, moves at the top level", Game(2, "1. e4 e5 {done} 2. Nf3"), true, 0},
      {"comment left open", Game(2, "1. e4 {open 1-0"), false, 1},
      {"variation left open", Game(2, "1. e4 (1. d4 1-0"), false, 1},
  };
  for (const auto& C : Cases) {
    const std::string Chunk = Game(1, "1. e4 e5 1-0") + C.Last;
    auto Work = std::make_unique<PackWorkRec>();
    InitPackWorkRec(*Work);
    const ChunkPackRec R = PackAnyChunk(*Work, Chunk, false, true, false);
    EXPECT_EQ(R.Clean, C.Clean) << C.Name;
    if (!C.Clean) continue;
    EXPECT_EQ(R.GameEnds.size(), 2 - C.Rejects) << C.Name;
    ASSERT_EQ(R.Rejects.size(), C.Rejects) << C.Name;
    if (C.Rejects == 0) continue;
    EXPECT_EQ(R.Rejects[0].Text, C.Last.substr(0, C.Last.size() - 1)) << C.Name;
    EXPECT_EQ(R.Rejects[0].Why.LineNo, 6) << C.Name;
  }
}

// What a reader handed on: the games' written form, and each game set aside with its line.
struct ReadRec {
  std::string Packed;
  std::vector<std::string> Rejects;
};

AnyReadHooks Recording(ReadRec& R) {
  AnyReadHooks H;
  H.Games = [&R](std::string& Written, const std::vector<size_t>& Ends) {
    R.Packed += Written.substr(0, Ends.back());
    return true;
  };
  H.Reject = [&R](const GameRejectRec& Why, std::string_view Text) {
    R.Rejects.push_back(std::to_string(Why.LineNo) + ": " + std::string(Text));
    return true;
  };
  return H;
}

TEST(ReadAnyPgn, APausedReadGoesOnBetweenGamesAsOneRead) {
  // A comment left open reads on over the games after it, to a later comment's end: one
  // game, which a chunk's reader sets aside where the chunk ends.
  std::string Pgn;
  for (int G = 1; G <= 30; ++G) Pgn += Game(G, "1. e4 e5 1-0");
  const size_t Open = Pgn.size();
  Pgn += Game(31, "1. e4 {open 1-0");
  for (int G = 32; G <= 40; ++G) Pgn += Game(G, "1. d4 d5 0-1");
  Pgn += Game(41, "1. c4 {closed} c5 1/2-1/2") + Game(42, LongMoves());
  // Enough after it that the reader pauses before the input's end.
  for (int G = 43; G <= 3000; ++G) Pgn += Game(G, "1. e4 e5 1-0");
  constexpr size_t ChunkSize = 300;

  auto Work = std::make_unique<PackWorkRec>();
  InitPackWorkRec(*Work);
  ReadRec Whole;
  TextFile In;
  OpenMemoryView(In, Pgn);
  AnyReadStart From;
  From.ChunkSize = ChunkSize;
  ASSERT_TRUE(ReadAnyPgn(In, *Work, From, Recording(Whole)).Read);
  ASSERT_EQ(Whole.Rejects.size(), 1u);  // the long game; the open comment packs, long

  // From the chunk that holds the open comment, read one by one and paused, then on afresh.
  const size_t Start = FindChunkCut(Pgn, Open - ChunkSize);
  ASSERT_LT(Start, Open);
  ReadRec First;
  OpenMemoryView(In, std::string_view(Pgn).substr(0, Start));
  ASSERT_TRUE(ReadAnyPgn(In, *Work, From, Recording(First)).Read);
  const int64_t LinesBefore = std::count(Pgn.begin(), Pgn.begin() + long(Start), '\n');
  OpenMemoryView(In, std::string_view(Pgn).substr(Start));
  const size_t Chunk = ChunkLength(std::string_view(Pgn).substr(Start), ChunkSize);
  const AnyReadStart Paused{LinesBefore, false, false, ChunkSize, Chunk, true};
  const AnyReadEnd P = ReadAnyPgn(In, *Work, Paused, Recording(First));
  ASSERT_TRUE(P.Paused);
  EXPECT_FALSE(P.AtStart);
  // The rest of the input given back starts a game, past the open comment's game.
  const size_t Resumed = Start + P.Read.BytesRead;
  EXPECT_GT(Resumed, Pgn.find("[Round \"41\"]"));
  EXPECT_EQ(Pgn[Resumed - 1], '\n');
  EXPECT_EQ(P.LineNo, std::count(Pgn.begin(), Pgn.begin() + long(Resumed), '\n'));
  std::string Rest(Pgn.size() - Resumed, '\0');
  EXPECT_EQ(ReadBlock(In, Rest.data(), Rest.size()), Rest.size());
  EXPECT_EQ(Rest, Pgn.substr(Resumed));
  OpenMemoryView(In, Rest);
  const AnyReadStart After{P.LineNo, false, false, ChunkSize, 0, false};
  ASSERT_TRUE(ReadAnyPgn(In, *Work, After, Recording(First)).Read);
  EXPECT_EQ(First.Packed, Whole.Packed);
  EXPECT_EQ(First.Rejects, Whole.Rejects);
}

// A game longer than the limit is handed on in parts as it is read, not held whole, up to
// the empty lines before the first tag line after an empty line past the limit; the games
// after it go on with their line numbers.
TEST(ReadAnyPgn, AGameLongerThanTheLimitIsSetAsideInParts) {
  std::string Moves;
  while (Moves.size() < 12 * MaxGameText) Moves += "Nf3 Nf6 Ng1 Ng8\r\n";
  const std::string Long = "[Event \"long\"]\r\n\r\n" + Moves + "1-0\r\n";
  const int64_t LongLines = std::count(Long.begin(), Long.end(), '\n');
  const std::string Pgn = Game(1, "1. e4 e5 1-0") + Long + "\r\n\r\n" +
                          Game(2, "1. e4 {open 1-0") + Game(3, "1. d4 d5 0-1");
  auto Work = std::make_unique<PackWorkRec>();
  InitPackWorkRec(*Work);
  for (const bool InParts : {true, false}) {
    ReadRec R;
    AnyReadHooks H = Recording(R);
    std::string Joined;
    std::vector<std::string> Shape;  // each part's place
    size_t Largest = 0;
    if (InParts)
      H.RejectPart = [&](const GameRejectRec& Why, std::string_view Part, bool First, bool Last) {
        if (First) Shape.push_back(std::to_string(Why.LineNo) + ": " + Why.Reason);
        if (Last) Shape.push_back("last");
        Joined += Part;
        Largest = std::max(Largest, Part.size());
        return true;
      };
    TextFile In;
    OpenMemoryView(In, Pgn);
    const AnyReadEnd End = ReadAnyPgn(In, *Work, AnyReadStart{}, H);
    ASSERT_TRUE(End.Read) << InParts;
    EXPECT_EQ(End.Read.BytesRead, Pgn.size());
    ASSERT_EQ(R.Rejects.size(), InParts ? 1u : 2u);
    // The line of the comment left open, the fourth of its game.
    const std::string Open = std::to_string(6 + LongLines + 2 + 3) + ": " +
                             Game(2, "1. e4 {open 1-0").substr(0, 43);
    EXPECT_EQ(R.Rejects.back().substr(0, Open.size()), Open);
    if (InParts) {
      EXPECT_EQ(Shape, (std::vector<std::string>{"6: Game text longer than 1 MB", "last"}));
      EXPECT_TRUE(Joined == Long);
      // At most what is read looking for a chunk's end, and the limit.
      EXPECT_LE(Largest, MaxChunksWithoutCut * PackChunkSize + 2 * MaxGameText);
    } else {
      EXPECT_TRUE(R.Rejects[0] == "6: " + Long);
    }
  }
}

}  // namespace
