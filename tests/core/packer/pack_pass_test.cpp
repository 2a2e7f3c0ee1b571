#include "core/packer/pack_pass.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "support/test_files.h"

namespace {

// Lines 1 to 5; the next game begins on line 6.
const std::string G = "[Event \"Moscow\"]\n[Site \"London\"]\n\n1. e4 e5 1-0\n\n";
const std::string PackedGame = "\xF9\x03\x82\xFD\"London\"] \r\n\x08\x09\x27\r\n";

std::string Games(int N) {
  std::string S;
  for (int I = 0; I < N; ++I) S += G;
  return S;
}

struct ReadRun {
  PassEnd End;
  std::vector<int32_t> Reported;  // the hook's calls
  std::unique_ptr<PackWorkRec> Work;
};

ReadRun ReadPgn(const std::string& Pgn) {
  TempDir Dir;
  WriteWholeFile(Dir / "in.pgn", Pgn);
  ReadRun R;
  R.Work = std::make_unique<PackWorkRec>();
  InitPackWorkRec(*R.Work);
  TextFile In;
  EXPECT_TRUE(OpenForReading(In, Dir / "in.pgn"));
  R.End = ReadPgnGames(*R.Work, In, PackHooks{[&](int32_t N) { R.Reported.push_back(N); }});
  CloseFile(In);
  return R;
}

TEST(ReadPgnGames, RefusedLinesComeBackWithReasonLineAndNumber) {
  using R = RefusalKind;
  const std::string Long = std::string(200, 'x') + " " + std::string(100, 'y');
  const std::string Over = [] {  // a 5000-byte move text
    std::string S = "1. e4\n";
    for (int I = 0; I < 25; ++I) {
      for (int W = 0; W < 40; ++W) S += W ? " Qxf7#" : "Qxf7#";
      S += "\n";
    }
    return S + "1-0\n";
  }();
  const struct {
    std::string Pgn;
    RefusalKind Why;
    int32_t Limit;
    std::string Line;
    int32_t LineNo;
    std::string AtStop = "";
  } Cases[] = {
      // The move line as the file holds it, and as it stood at the bad byte: move numbers
      // blanked up to there.
      {G + "[Event \"Moscow\"]\n\n1.  e4 {best} e5 1-0\n", R::UnknownCharacter, 0,
       "1.  e4 {best} e5 1-0", 8, "   e4 {best} e5 1-0"},
      {G + "[Event \"Moscow\"]\n[White \"M\xFC\"]\n\n1. e4 1-0\n", R::InvalidTagCharacter, 0,
       "[White \"M\xFC\"]", 7},
      {G + "Hello there\n\n" + G, R::NoMoveText, 0, "Hello there", 6},
      {G + "[Event \"Moscow\"]", R::TagsAtEnd, 0, "[Event \"Moscow\"]", 6},
      {G + "[Event \"Moscow\"]\n\n1. e4 e5", R::NoResultAtEnd, 0, "1. e4 e5", 8},
      {"\n1. e4 e5 1-0\n\n" + G, R::MoveTextBeforeTags, 0, "1. e4 e5 1-0", 2},
      {G + "1. d4 0-1\n", R::SecondMoveText, 0, "1. d4 0-1", 6},
      {G + "\x1A[Event \"x\"]\n", R::TextAfterCtrlZ, 0, "[Event \"x\"]", 6},
      // The section's first line, kept whole, and its number.
      {G + "[A \"bc\"]\n\n1. e4 1-0\n", R::TagSectionTooShort, 10, "[A \"bc\"]", 6},
      {G + "[Event \"Moscow\"]\n\n1. e4 e5\n2. Nf3 1-0 3. Bc4 0-1\n", R::ResultInside, 0,
       "Nf3 1-0 Bc4 0-1", 9},
      {G + "[Event \"Moscow\"]\n\n1. e4\n" + Long + "\n1-0\n", R::LineTooLong, 255,
       Long.substr(0, 255), 9},
      {G + "[Event \"Moscow\"]\n\n" + Over, R::SectionTooLong, 4997,
       std::string(Over, 6 + 20 * 240, 239), 29},
  };
  for (const auto& C : Cases) {
    const ReadRun Run = ReadPgn(C.Pgn);
    SCOPED_TRACE(C.Line);
    EXPECT_EQ(Run.End.Outcome, PassOutcome::Refused);
    EXPECT_EQ(Run.End.Refusal, C.Why);
    EXPECT_EQ(Run.End.Limit, C.Limit);
    EXPECT_EQ(Run.End.Line, C.Line);
    EXPECT_EQ(Run.End.LineAtStop, C.AtStop);
    EXPECT_EQ(Run.End.LineNo, C.LineNo);
    EXPECT_FALSE(Run.End.MaxGamesReached);
  }
}

TEST(ReadPgnGames, StopsAtTheMaximumAndTellsWhetherAGameFollows) {
  const struct {
    std::string Pgn;
    bool Reached, More;
  } Cases[] = {
      {Games(3999), false, false},
      {Games(3999) + "[Event \"Moscow\"]\n[Site \"London\"]\n", false, false},  // no move text
      {Games(4000), true, false},
      {Games(4000) + "\n \t\n\n", true, false},  // blank lines are no game
      {Games(4000) + G, true, true},
      {Games(4000) + "Hello\n", true, true},
      {Games(4000) + std::string(300, 'x'), true, true},  // a line too long is a line
      // The last game has no move text: the next tag line is a game more.
      {Games(3999) + "[Event \"Moscow\"]\n[Site \"London\"]\n\n" + G, true, true},
  };
  for (size_t I = 0; I < std::size(Cases); ++I) {
    const ReadRun R = ReadPgn(Cases[I].Pgn);
    EXPECT_EQ(R.End.Outcome, PassOutcome::Done) << I << " " << int(R.End.Refusal);
    EXPECT_EQ(R.End.MaxGamesReached, Cases[I].Reached) << I;
    EXPECT_EQ(R.End.MoreInput, Cases[I].More) << I;
    EXPECT_EQ(R.End.Games, Cases[I].Reached || I == 1 ? 4000 : 3999) << I;
  }
}

// Every volume of Pgn, one call each, while the last one says a game follows.
struct VolumesRun {
  std::vector<PassEnd> Ends;
  std::vector<std::string> Packed;  // each volume as WritePackedGames writes it
  std::vector<int32_t> Reported;
};

VolumesRun ReadVolumes(const std::string& Pgn) {
  TempDir Dir;
  WriteWholeFile(Dir / "in.pgn", Pgn);
  VolumesRun R;
  auto Work = std::make_unique<PackWorkRec>();
  InitPackWorkRec(*Work);
  TextFile In;
  EXPECT_TRUE(OpenForReading(In, Dir / "in.pgn"));
  const PackHooks Hooks{[&](int32_t N) { R.Reported.push_back(N); }};
  do {
    R.Ends.push_back(ReadPgnGames(*Work, In, Hooks));
    TextFile Out;
    EXPECT_TRUE(OpenForWriting(Out, Dir / "out.vrz"));
    WritePackedGames(Work->Games, Out);
    EXPECT_TRUE(CloseFile(Out));
    R.Packed.push_back(ReadWholeFile(Dir / "out.vrz"));
  } while (R.Ends.back() && R.Ends.back().MoreInput && R.Ends.size() < 5);
  CloseFile(In);
  return R;
}

std::string PackedGames(int N) {
  std::string S = "@1.0 (beta)\r\n";
  for (int I = 0; I < N; ++I) S += PackedGame;
  return S;
}

// Called again, the reader takes up the next volume where it stopped: the line it looked at,
// the game it began, the line numbers, the games counted.
TEST(ReadPgnGames, EachCallReadsTheNextVolume) {
  const std::string NoMoves = "[Event \"Moscow\"]\n[Site \"London\"]\n\n";
  const struct {
    std::string Pgn;
    std::vector<int32_t> Games;
  } Cases[] = {
      {Games(4001), {4000, 1}},
      {Games(8000), {4000, 4000}},
      {Games(8000) + "\n\n", {4000, 4000}},
      {Games(9999), {4000, 4000, 1999}},
  };
  for (const auto& C : Cases) {
    const VolumesRun R = ReadVolumes(C.Pgn);
    ASSERT_EQ(R.Ends.size(), C.Games.size());
    int32_t Total = 0;
    for (size_t V = 0; V < C.Games.size(); ++V) {
      EXPECT_EQ(R.Ends[V].Outcome, PassOutcome::Done) << V;
      EXPECT_EQ(R.Ends[V].Games, C.Games[V]) << V;
      EXPECT_EQ(R.Packed[V], PackedGames(C.Games[V])) << V;
      Total += C.Games[V];
    }
    ASSERT_EQ(R.Reported.size(), size_t(Total));
    EXPECT_EQ(R.Reported.back(), Total);
    EXPECT_EQ(R.Ends.back().BytesRead, C.Pgn.size());
  }
  // The 4000th game without move text: the tag line after it opens the next volume.
  const VolumesRun R = ReadVolumes(Games(3999) + NoMoves + G);
  ASSERT_EQ(R.Ends.size(), 2u);
  EXPECT_EQ(R.Ends[1].Games, 1);
  EXPECT_EQ(R.Packed[1], PackedGames(1));
}

// A pass that only writes its games keeps them in written form as it reads: volume by volume
// the same bytes and game ends as the game list gives, for games without move text wherever
// they stand (before another game, at the end, as a volume's last game).
TEST(ReadPgnGames, WrittenGamesAreTheGameListsWrittenForm) {
  const std::string NoMoves = "[Event \"Moscow\"]\n[Site \"Paris\"]\n\n";
  const std::string Inputs[] = {
      NoMoves + G + NoMoves + NoMoves + G,
      G + NoMoves,
      G + "[Event \"Moscow\"]\n[Site \"Paris\"]",  // the last line without a line end
      Games(3999) + NoMoves + G + NoMoves,
      Games(4000) + NoMoves + G,
      G + "\x1A" + G,
      "",
  };
  for (size_t I = 0; I < std::size(Inputs); ++I) {
    TempDir Dir;
    WriteWholeFile(Dir / "in.pgn", Inputs[I]);
    auto Listed = std::make_unique<PackWorkRec>();
    auto Writing = std::make_unique<PackWorkRec>();
    InitPackWorkRec(*Listed);
    InitPackWorkRec(*Writing);
    TextFile ListedIn, WritingIn;
    ASSERT_TRUE(OpenForReading(ListedIn, Dir / "in.pgn"));
    ASSERT_TRUE(OpenForReading(WritingIn, Dir / "in.pgn"));
    for (int Volume = 1;; ++Volume) {
      SCOPED_TRACE(std::to_string(I) + " volume " + std::to_string(Volume));
      const PassEnd WantEnd = ReadPgnGames(*Listed, ListedIn, PackHooks{});
      std::string Want;
      std::vector<size_t> WantEnds;
      for (int N = 1; N <= Listed->Games.GameCount; ++N) {
        AppendPackedGame(Want, Game(Listed->Games, N));
        WantEnds.push_back(Want.size());
      }
      std::string Text = "kept";  // what the caller held before stays
      std::vector<size_t> Ends = {4};
      const PassEnd End = ReadPgnGames(*Writing, WritingIn, PackHooks{{}, {&Text, &Ends}});
      EXPECT_EQ(End.Outcome, WantEnd.Outcome);
      EXPECT_EQ(End.Games, WantEnd.Games);
      EXPECT_EQ(End.MoreInput, WantEnd.MoreInput);
      EXPECT_EQ(Text, "kept" + Want);
      for (size_t& E : WantEnds) E += 4;
      WantEnds.insert(WantEnds.begin(), 4);
      EXPECT_EQ(Ends, WantEnds);
      if (!WantEnd.MoreInput || Volume == 3) break;
    }
    CloseFile(ListedIn);
    CloseFile(WritingIn);
  }
}

// A line refused at the start of a later volume is refused as a single pass would refuse it,
// with its number in the whole input.
TEST(ReadPgnGames, ALaterVolumeRefusesWithTheLinesNumberInTheWholeInput) {
  const int32_t Next = 4000 * 5 + 1;  // the first line after 4000 games
  const struct {
    std::string After;
    RefusalKind Why;
    int32_t LineNo;
  } Cases[] = {
      {"1. d4 0-1\n", RefusalKind::SecondMoveText, Next},
      {"Hello\n", RefusalKind::NoMoveText, Next},
      {std::string(300, 'x') + "\n", RefusalKind::LineTooLong, Next},
      {"\n\n" + std::string(300, 'x'), RefusalKind::LineTooLong, Next + 2},
      {G + "[A \"bc\"]\n\n1. e4 1-0\n", RefusalKind::TagSectionTooShort, Next + 5},
  };
  for (const auto& C : Cases) {
    const VolumesRun R = ReadVolumes(Games(4000) + C.After);
    SCOPED_TRACE(C.After.substr(0, 20));
    ASSERT_EQ(R.Ends.size(), 2u);
    EXPECT_TRUE(R.Ends[0].MaxGamesReached && R.Ends[0].MoreInput);
    EXPECT_EQ(R.Ends[1].Outcome, PassOutcome::Refused);
    EXPECT_EQ(R.Ends[1].Refusal, C.Why);
    EXPECT_EQ(R.Ends[1].LineNo, C.LineNo);
  }
}

TEST(ReadPgnGames, ReportsEveryGameReadInOrder) {
  const ReadRun R = ReadPgn(Games(120));
  ASSERT_EQ(R.Reported.size(), 120u);
  for (int32_t N = 1; N <= 120; ++N) EXPECT_EQ(R.Reported[size_t(N - 1)], N);
  EXPECT_EQ(R.End.BytesRead, 120 * G.size());
}

TEST(ReadPgnGames, AFailedReadIsNoEndOfTheGames) {
  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);
  auto Work = std::make_unique<PackWorkRec>();
  InitPackWorkRec(*Work);
  TextFile In;
  OpenDescriptor(In, Pipe[1], false);  // reading the end one writes to fails
  const PassEnd End = ReadPgnGames(*Work, In, {});
  CloseFile(In);
  close(Pipe[0]);
  EXPECT_EQ(End.Outcome, PassOutcome::ReadFailed);
  EXPECT_EQ(End.FailedFile, PassFile::PgnInput);
  EXPECT_EQ(End.SysError, EBADF);
  EXPECT_EQ(End.Games, 0);
}

TEST(WritePackedGames, WritesTheVersionLineAndEveryGame) {
  ReadRun R = ReadPgn(Games(2));
  TempDir Dir;
  TextFile Out;
  ASSERT_TRUE(OpenForWriting(Out, Dir / "out.vrz"));
  EXPECT_TRUE(WritePackedGames(R.Work->Games, Out));
  EXPECT_TRUE(CloseFile(Out));
  EXPECT_EQ(ReadWholeFile(Dir / "out.vrz"), "@1.0 (beta)\r\n" + PackedGame + PackedGame);
}

TEST(WritePackedGames, AFailedWriteIsReported) {
  ReadRun R = ReadPgn(Games(4000));
  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);
  TextFile Out;
  OpenDescriptor(Out, Pipe[0], true);  // writing the end one reads from fails
  const PassEnd End = WritePackedGames(R.Work->Games, Out);
  CloseFile(Out);
  close(Pipe[1]);
  EXPECT_EQ(End.Outcome, PassOutcome::WriteFailed);
  EXPECT_EQ(End.SysError, EBADF);
}

}  // namespace
