// The one-pass decoding of regular move lines against the two steps it stands for: the same
// text byte for byte whenever it takes a line, and every other line left to the two steps.
#include "core/codec/decode_regular_move_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "support/in_process.h"
#include "unpack_fixture.h"

namespace {

struct OneGameWork {
  DecodeFixtureRec Work;
  RegularDecodeRec Regular;
  OneGameWork() {
    PrepareWork(Work);
    PrepareRegularDecoding(Work.Tables, Regular);
  }
};

// Whether the one pass took the line, after checking that it gave what the two steps give;
// a line on which the two steps end the run must be left to them.
bool ExpectSameAsTwoSteps(const std::string& MoveLine) {
  OneGameWork A, B;
  const int GA = AddGame(A.Work, "", MoveLine);
  const int GB = AddGame(B.Work, "", MoveLine);
  std::string TwoSteps;
  const InProcessRun Run = RunInProcess("\n", [&] { TwoSteps = MoveTextOf(A.Work, GA); });
  const uint32_t Len = DecodeRegularMoveText(B.Work.Buf, MoveLineOf(B.Work, GB), B.Regular);
  const bool Taken = Len != 0;
  if (Run.Ended) {
    EXPECT_FALSE(Taken) << MoveLine;
  } else if (Taken) {
    EXPECT_EQ(std::string(B.Work.Buf.OutBuf.get(), Len), TwoSteps) << MoveLine;
    // The same text into a buffer of just the room the line asks for: no store of fixed size
    // reaches past it (the sanitizer build watches the heap block's end).
    // Again from a padded line, whose slack holds bytes that would decode.
    const size_t Room = RegularMoveTextRoom(MoveLine.size());
    const std::string Padded = PaddedLine(MoveLine);
    for (const auto& [Line, Tail] : {std::pair{MoveLine.c_str(), LineTail::Bare},
                                     std::pair{Padded.c_str(), LineTail::Padded}}) {
      const auto Tight = std::make_unique<char[]>(Room);
      const uint32_t TightLen =
          DecodeRegularMoveText(Line, MoveLine.size(), B.Regular, Tight.get(), Room, Tail);
      EXPECT_EQ(std::string(Tight.get(), TightLen), TwoSteps) << MoveLine;
    }
  }
  return Taken;
}

TEST(DecodeRegularMoveText, RegularLinesComeOutAsFromTheTwoSteps) {
  const char* Games[] = {
      "e4 e5 Nf3 Nc6 Bb5 a6 1-0",
      "e4 1-0",
      "d4 d5 c4 1/2-1/2",
      "e4 e5 Qh5 Nc6 Bc4 Nf6 Qxf7# 1-0",  // a mate is a literal word
      "e4 e5 Nf3",                          // a file cut short: no result
      "0-1",
      "e4 e5 1-0 Nf3 0-1",
      "abcdefghabcdefghabcdefghabcdefgh e4 1-0",   // a literal word of 32 characters
  };
  for (const char* G : Games) EXPECT_TRUE(ExpectSameAsTwoSteps(PackedMoves(G))) << G;
  // Long games: the line breaks, the move numbers past 9, 99 and 999, a result alone on its
  // line when the last line is full.
  // Near 1998 moves the numbers reach the last row of their table.
  for (int Moves : {1, 2, 3, 20, 21, 40, 199, 200, 201, 1995, 1996, 1997, 1998, 1999, 2100, 4996,
                    4997, 6000}) {
    for (const char* Move : {"Nf3", "e4", "Qxf7#", "exd8=Q+"}) {
      std::string Text;
      for (int M = 0; M < Moves; ++M) Text += std::string(Move) + " ";
      for (const std::string& Line : {PackedMoves(Text + "1-0"), PackedMoves(Text)}) {
        const bool Taken = ExpectSameAsTwoSteps(Line);
        if (Line.size() <= size_t(MaxPackedSection)) {
          EXPECT_TRUE(Taken) << Moves << Move;
        }
      }
    }
  }
}

TEST(DecodeRegularMoveText, OtherLinesAreLeftToTheTwoSteps) {
  const std::string Abcd(33, 'a');
  const std::string Lines[] = {
      "",                               // no move text
      PackedMoves("e4") + "ab",         // a literal word without its space
      PackedMoves("e4") + " " + PackedMoves("e5 1-0"),  // a space of its own
      PackedMoves("e4 " + Abcd + " 1-0"),               // a literal word too long
      std::string("\x01", 1),           // a page byte at the end
  };
  for (const std::string& L : Lines) EXPECT_FALSE(ExpectSameAsTwoSteps(L));
}

TEST(DecodeRegularMoveText, RandomLinesComeOutAsFromTheTwoSteps) {
  // Codes of every page, filler rows among them, literal bytes, spaces and results anywhere.
  std::mt19937 Rng(20261222);
  int Taken = 0;
  for (int Round = 0; Round < 3000; ++Round) {
    std::string Line;
    const int Parts = int(Rng() % 200);
    for (int P = 0; P < Parts; ++P) {
      const unsigned Pick = Rng() % 100;
      if (Pick < 70) {
        const MoveEntry& E = MoveRow(int(Rng() % MoveTableSize) + 1);
        Line += CodeBytes(E.Page, E.Low);
      } else if (Pick < 80) {
        Line += CodeBytes(uint8_t(Rng() % 4), uint8_t(1 + Rng() % 255));
      } else if (Pick < 90) {
        Line += std::string(1 + Rng() % 12, "abcdefgh#+x"[Rng() % 11]) + " ";
      } else if (Pick < 95) {
        Line += PackedMoves(Rng() % 2 ? "1-0" : "1/2-1/2");
      } else {
        Line += std::string(1, char(4 + Rng() % 252));
      }
    }
    for (char& C : Line) {
      if (C == 0) C = ' ';
    }
    Taken += ExpectSameAsTwoSteps(Line);
    if (HasFailure()) return;
  }
  EXPECT_GT(Taken, 100);  // the random lines reach the one pass, not only the two steps
}

}  // namespace
