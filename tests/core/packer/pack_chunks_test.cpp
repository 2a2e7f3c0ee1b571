#include "pack_chunks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/packer/find_chunk_cut.h"
#include "core/packer/pack_chunk.h"
#include "core/packer/pack_pass.h"

namespace {

// What the pass made of an input: its ending and the packed games, one string each.
struct PackedRun {
  PassEnd End;
  std::vector<std::string> Games;
};

void Keep(std::vector<std::string>& Out, const GameRec& G) {
  std::string Written;
  AppendPackedGame(Written, G);
  Out.push_back(Written);
}

// The reader over Data from line LineNo + 1, as the whole input's reader goes on.
PackedRun ReadAll(std::string_view Data, int32_t LineNo) {
  auto Work = std::make_unique<PackWorkRec>();
  InitPackWorkRec(*Work);
  Work->Line.LineNo = LineNo;
  auto Copy = std::make_unique<char[]>(Data.size());
  std::memcpy(Copy.get(), Data.data(), Data.size());
  TextFile In;
  OpenMemoryReader(In, std::move(Copy), Data.size());
  PackedRun R;
  R.End = ReadPgnGames(*Work, In, PackHooks{});
  for (int G = 1; G <= Work->Games.GameCount; ++G) Keep(R.Games, Game(Work->Games, G));
  return R;
}

// Chunks of about ChunkSize on Workers threads, then the whole input's reader from the first
// chunk that is not clean.
PackedRun ReadInChunks(std::string_view Input, size_t ChunkSize, int Workers) {
  const std::string_view Data = BeforeCtrlZ(Input);
  std::vector<std::string_view> Chunks;
  for (size_t P = 0; P < Data.size();) {
    const size_t Len = ChunkLength(Data.substr(P), ChunkSize);
    Chunks.push_back(Data.substr(P, Len));
    P += Len;
  }
  ChunksPackRec Rec = PackChunks(Chunks, Workers);
  PackedRun R;
  for (size_t G = 0, From = 0; G < Rec.GameEnds.size(); From = Rec.GameEnds[G++])
    R.Games.push_back(Rec.Packed.substr(From, Rec.GameEnds[G] - From));
  size_t Done = 0;
  for (size_t C = 0; C < Rec.CleanChunks; ++C) Done += Chunks[C].size();
  if (Rec.CleanChunks == Chunks.size() && !Chunks.empty()) {
    R.End.Games = int32_t(R.Games.size());
    return R;
  }
  PackedRun Rest = ReadAll(Data.substr(Done), Rec.Lines);
  R.End = Rest.End;
  R.End.Games = int32_t(R.Games.size() + Rest.Games.size());
  R.Games.insert(R.Games.end(), Rest.Games.begin(), Rest.Games.end());
  return R;
}

// Games of every shape the reader takes, with line ends of one kind, and now and then a line
// it refuses.
std::string Generate(std::mt19937& Rng, const std::string& Eol, bool WithRefusal) {
  const char* Tags[] = {"[Event \"Moscow\"]", "[Site \"London\"]", "[White \"Tal, M\"]",
                        "  [Round \"3\"]  "};
  const char* Moves[] = {"1. e4 e5 2. Nf3 Nc6", "1. d4 d5", "3. Bb5 a6 {a comment}", "1. c4"};
  const char* Results[] = {"1-0", "0-1", "1/2-1/2", "*"};
  const char* Bad[] = {"1. e4 \x01 e5 1-0", "1. e4 1-0 e5 0-1", "1. e4 e5 1-0 1. d4 1-0"};
  std::string S;
  const int Games = 1 + int(Rng() % 40);
  const int RefuseAt = WithRefusal ? int(Rng() % unsigned(Games)) : -1;
  for (int G = 0; G < Games; ++G) {
    const int NTags = 1 + int(Rng() % 3);
    for (int T = 0; T < NTags; ++T) S += std::string(Tags[Rng() % 4]) + Eol;
    const unsigned Shape = Rng() % 8;
    if (Shape == 0) {  // no moves at all
      S += Eol;
      continue;
    }
    S += Shape == 1 ? "   " + Eol : Eol;  // an empty line of blanks
    const int NMoves = 1 + int(Rng() % 3);
    for (int M = 0; M < NMoves; ++M) {
      S += Moves[Rng() % 4];
      S += M + 1 < NMoves ? Eol : " ";
    }
    if (G == RefuseAt) S += Eol + Bad[Rng() % 3];
    else if (Shape != 2) S += Results[Rng() % 4];  // Shape 2: no result, the next tag follows
    S += Eol;
    const int Empty = int(Rng() % 3);
    for (int E = 0; E < Empty; ++E) S += Eol;
  }
  return S;
}

void ExpectSame(const PackedRun& Want, const PackedRun& Got, const std::string& Why) {
  EXPECT_EQ(Got.End.Outcome, Want.End.Outcome) << Why;
  EXPECT_EQ(Got.End.Refusal, Want.End.Refusal) << Why;
  EXPECT_EQ(Got.End.Line, Want.End.Line) << Why;
  EXPECT_EQ(Got.End.LineAtStop, Want.End.LineAtStop) << Why;
  EXPECT_EQ(Got.End.LineNo, Want.End.LineNo) << Why;
  EXPECT_EQ(Got.End.Games, Want.End.Games) << Why;
  EXPECT_EQ(Got.Games, Want.Games) << Why;
}

TEST(PackChunks, EveryThreadCountAndChunkSizeGivesTheWholeInputsGamesAndRefusal) {
  std::mt19937 Rng(7);
  const std::string Eols[] = {"\n", "\r\n", "\n\r", "\r"};
  for (int Round = 0; Round < 120; ++Round) {
    const std::string& Eol = Eols[Round % 4];
    std::string Input = Generate(Rng, Eol, Round % 3 == 0);
    if (Round % 5 == 0) Input.insert(Input.size() * (Rng() % 4) / 4, "\x1a");
    const PackedRun Want = ReadAll(BeforeCtrlZ(Input), 0);
    for (const size_t ChunkSize : {size_t(1), size_t(40), size_t(300), size_t(1) << 20}) {
      for (const int Workers : {1, 2, 3, 8}) {
        ExpectSame(Want, ReadInChunks(Input, ChunkSize, Workers),
                   "round " + std::to_string(Round) + " chunk " + std::to_string(ChunkSize) +
                       " workers " + std::to_string(Workers));
      }
    }
  }
}

TEST(PackChunks, AChunkOfMoreGamesThanAGameListHoldsIsPackedInParts) {
  std::string Game = "[Event \"Moscow\"]\n[Site \"London\"]\n\n1. e4 e5 1-0\n\n";
  std::string Input;
  for (int G = 0; G < MaxGames + 500; ++G) Input += Game;
  const ChunksPackRec Rec = PackChunks({Input}, 2);
  EXPECT_EQ(Rec.CleanChunks, 1u);
  ASSERT_EQ(Rec.GameEnds.size(), size_t(MaxGames + 500));
  EXPECT_EQ(Rec.Lines, 5 * (MaxGames + 500));
  // Each part is read afresh: nothing the reader kept for a next volume leaks into it.
  const std::string First = Rec.Packed.substr(0, Rec.GameEnds[0]);
  for (size_t G = 1, From = Rec.GameEnds[0]; G < Rec.GameEnds.size(); From = Rec.GameEnds[G++])
    ASSERT_EQ(Rec.Packed.substr(From, Rec.GameEnds[G] - From), First) << G;
}

TEST(PackChunks, ARefusalInALaterChunkStopsThereWithItsLineNumber) {
  const std::string Game = "[Event \"Moscow\"]\n[Site \"London\"]\n\n1. e4 e5 1-0\n\n";
  std::string Input;
  for (int G = 0; G < 50; ++G) Input += Game;
  Input += "[Event \"X\"]\n\n1. e4 {best} e5 1-0\n\n" + Game;
  const PackedRun Got = ReadInChunks(Input, 100, 3);
  EXPECT_EQ(Got.End.Outcome, PassOutcome::Refused);
  EXPECT_EQ(Got.End.LineNo, 50 * 5 + 3);
  EXPECT_EQ(Got.End.Refusal, RefusalKind::UnknownCharacter);
  ExpectSame(ReadAll(Input, 0), Got, "later refusal");
}

}  // namespace

namespace {

// The command line's reader goes on with the same worker record after a chunk that the line
// reader does not take whole: none of that chunk's games may stay in its game list.
TEST(PackChunks, AChunkNotTakenWholeLeavesNoGameBehind) {
  const std::string Game = "[Event \"Moscow\"]\n[Site \"London\"]\n\n1. e4 e5 1-0\n\n";
  const struct {
    const char* Name;
    std::string Chunk;
    bool Last;
  } Cases[] = {
      {"refused", Game + Game + "[Event \"X\"]\n\n1. e4 {best} e5 1-0\n", true},
      {"cut off in a move text", Game + "[Event \"X\"]\n\n1. e4 e5\n", false},
  };
  for (const auto& C : Cases) {
    auto Work = std::make_unique<PackWorkRec>();
    InitPackWorkRec(*Work);
    const ChunkPackRec Rec = PackChunk(*Work, C.Chunk, C.Last);
    EXPECT_FALSE(Rec.Clean) << C.Name;
    EXPECT_EQ(Work->Games.GameCount, 0) << C.Name;
    for (int G = 0; G < MaxGames; ++G) ASSERT_FALSE(Work->Games.GameList[G]) << C.Name << " " << G;
  }
}

}  // namespace
