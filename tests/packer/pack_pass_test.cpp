/*
 * Runs the reading and writing passes of the packer on small PGN inputs and checks what each pass
 * tells its caller. ReadPgn puts a text into a temporary file, reads it into a fresh WorkRec and
 * hands back the pass's end record together with that WorkRec, so the write tests can go on from
 * games already read. Inputs are mostly built by repeating one sample game, which makes expected
 * line numbers, game counts and byte counts simple arithmetic. Failing reads and writes are
 * produced with the wrong end of a pipe.
 */
#include "packer/pack_pass.h"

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
// What the write pass gives for one G: a tag line and a move line, each ended by CR LF. A change
// to G needs a matching change here.
const std::string PackedGame = "\xF9\x03\x82\xFD\"London\"] \r\n\x08\x09\x27\r\n";

std::string Games(int N) {
  std::string S;
  for (int I = 0; I < N; ++I) S += G;
  return S;
}

struct ReadRun {
  PassEnd End;
  std::vector<int32_t> Reported;  // the hook's calls
  std::unique_ptr<WorkRec> Work;
};

ReadRun ReadPgn(const std::string& Pgn) {
  TempDir Dir;
  WriteWholeFile(Dir / "in.pgn", Pgn);
  ReadRun R;
  R.Work = std::make_unique<WorkRec>();
  InitWorkRec(*R.Work);
  TextFile In;
  EXPECT_TRUE(OpenForReading(In, Dir / "in.pgn"));
  // The hook holds R by reference, which is enough because it is only called while this pass runs.
  R.End = ReadPgnGames(*R.Work, In, PackHooks{[&](int32_t N) { R.Reported.push_back(N); }});
  CloseFile(In);
  IoResult();
  return R;
}

TEST(ReadPgnGames, RefusedLinesComeBackWithMessageLineAndNumber) {
  const std::string Long = std::string(200, 'x') + " " + std::string(100, 'y');
  const std::string Over = [] {  // a 5000-byte move text
    std::string S = "1. e4\n";
    for (int I = 0; I < 25; ++I) {
      for (int W = 0; W < 40; ++W) S += W ? " Qxf7#" : "Qxf7#";
      S += "\n";
    }
    return S + "1-0\n";
  }();
  // Line shows the text in the form it had when it was refused: untouched for a second move text,
  // without its move numbers for a result in the middle.
  const struct {
    std::string Pgn, Msg, Line;
    int32_t LineNo;
  } Cases[] = {
      // The move line as the screen shows it: move numbers blanked up to the bad byte.
      {G + "[Event \"Moscow\"]\n\n1. e4 {best} e5 1-0\n", "Game contains unknown characters",
       "   e4 {best} e5 1-0", 8},
      {G + "[Event \"Moscow\"]\n[White \"M\xFC\"]\n\n1. e4 1-0\n", "Game contains invalid characters",
       "[White \"M\xFC\"]", 7},
      {G + "Hello there\n\n" + G, "Error #7352", "Hello there", 6},
      {G + "[Event \"Moscow\"]", "Error #7363", "[Event \"Moscow\"]", 6},
      {G + "[Event \"Moscow\"]\n\n1. e4 e5", "Error #7353", "1. e4 e5", 8},
      {"\n1. e4 e5 1-0\n\n" + G, "Move text before the first tag section", "1. e4 e5 1-0", 2},
      {G + "1. d4 0-1\n", "Second move text after one tag section", "1. d4 0-1", 6},
      // The section's first line, kept whole, and its number.
      {G + "[A \"bc\"]\n\n1. e4 1-0\n", "Tag section shorter than 10 characters", "[A \"bc\"]", 6},
      {G + "[Event \"Moscow\"]\n\n1. e4 e5\n2. Nf3 1-0 3. Bc4 0-1\n",
       "Result before the end of the move text", "Nf3 1-0 Bc4 0-1", 9},
      {G + "[Event \"Moscow\"]\n\n1. e4\n" + Long + "\n1-0\n", "line longer than 255 characters",
       Long.substr(0, 255), 9},
      {G + "[Event \"Moscow\"]\n\n" + Over, "Packed game section longer than 4997 bytes",
       std::string(Over, 6 + 20 * 240, 239), 29},
  };
  for (const auto& C : Cases) {
    const ReadRun R = ReadPgn(C.Pgn);
    EXPECT_EQ(R.End.Outcome, PassOutcome::Refused) << C.Msg;
    EXPECT_EQ(R.End.Message, C.Msg);
    EXPECT_EQ(R.End.Line, C.Line) << C.Msg;
    EXPECT_EQ(R.End.LineNo, C.LineNo) << C.Msg;
    EXPECT_FALSE(R.End.MaxGamesReached) << C.Msg;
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
  // Reaching the maximum ends the pass as Done, even with "Hello" behind it, which is refused as
  // Error #7352 when it follows fewer games.
  for (size_t I = 0; I < std::size(Cases); ++I) {
    const ReadRun R = ReadPgn(Cases[I].Pgn);
    EXPECT_EQ(R.End.Outcome, PassOutcome::Done) << I << " " << R.End.Message;
    EXPECT_EQ(R.End.MaxGamesReached, Cases[I].Reached) << I;
    EXPECT_EQ(R.End.MoreInput, Cases[I].More) << I;
    // Case 1 ends with a game of tags only: it is counted as number 4000, yet the input ends
    // without the maximum being reported.
    EXPECT_EQ(R.End.Games, Cases[I].Reached || I == 1 ? 4000 : 3999) << I;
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
  auto Work = std::make_unique<WorkRec>();
  InitWorkRec(*Work);
  TextFile In;
  // The descriptor is valid but open for writing only, so read() gives EBADF; an end of file here
  // would look like an empty input.
  OpenDescriptor(In, Pipe[1], false);  // reading the end one writes to fails
  const PassEnd End = ReadPgnGames(*Work, In, {});
  CloseFile(In);
  close(Pipe[0]);
  IoResult();
  EXPECT_EQ(End.Outcome, PassOutcome::ReadFailed);
  EXPECT_EQ(End.IoLocation, 120);
  EXPECT_EQ(End.SysError, EBADF);
  EXPECT_EQ(End.Games, 0);
}

TEST(WritePackedGames, WritesTheVersionLineAndEveryGame) {
  ReadRun R = ReadPgn(Games(2));
  TempDir Dir;
  TextFile Out;
  ASSERT_TRUE(OpenForWriting(Out, Dir / "out.vrz"));
  EXPECT_TRUE(WritePackedGames(*R.Work, Out));
  // Closed before the comparison, so that the finished file is read back.
  EXPECT_TRUE(CloseFile(Out));
  EXPECT_EQ(ReadWholeFile(Dir / "out.vrz"), "@1.0 (beta)\r\n" + PackedGame + PackedGame);
}

TEST(WritePackedGames, AFailedWriteIsReported) {
  ReadRun R = ReadPgn(Games(4000));
  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);
  TextFile Out;
  OpenDescriptor(Out, Pipe[0], true);  // writing the end one reads from fails
  // 4000 games make 13 + 4000 * 21 = 84013 bytes. End is taken before CloseFile, so the pass
  // itself has to notice the failure.
  const PassEnd End = WritePackedGames(*R.Work, Out);
  CloseFile(Out);
  close(Pipe[1]);
  IoResult();
  EXPECT_EQ(End.Outcome, PassOutcome::WriteFailed);
  EXPECT_EQ(End.SysError, EBADF);
}

}  // namespace
