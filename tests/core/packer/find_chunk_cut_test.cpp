#include "core/packer/find_chunk_cut.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/packer/pgn_text_lines.h"

namespace {

TEST(FindChunkCut, OnlyBeforeATagLineAfterATrulyEmptyLine) {
  const struct {
    std::string Data;
    size_t From, Cut;
  } Cases[] = {
      {"1-0\n\n[E", 0, 5},
      {"1-0\r\n\r\n[E", 0, 7},
      {"1-0\n\r\n\r[E", 0, 7},     // LF CR twice
      {"1-0\r\r[E", 0, 5},         // CR alone ends a line
      {"1-0\n\n\n\n[E", 0, 7},     // several empty lines
      {"1-0\r\n[E", 0, NoChunkCut},   // one line end: no empty line
      {"1-0\n\r[E", 0, NoChunkCut},   // LF CR is one line end
      {"1-0\n \n[E", 0, NoChunkCut},  // a line of blanks is not truly empty
      {"1-0\n\nx[E", 0, NoChunkCut},  // "[" inside a line
      {"\n\n[E", 0, NoChunkCut},      // the run reaches back to the data's start
      {"[E]\n\n[F]\n\n[G", 0, 5},
      {"[E]\n\n[F]\n\n[G", 6, 10},    // the first at or past From
      {"[E]\n\n[F]\n\n[G", 11, NoChunkCut},
      {"1-0\n\n", 0, NoChunkCut},
      {"", 0, NoChunkCut},
  };
  for (const auto& C : Cases) EXPECT_EQ(FindChunkCut(C.Data, C.From), C.Cut) << C.Data;
}

TEST(FindChunkCut, TheInputEndsAtTheFirstCtrlZAndAChunkRunsToItsCut) {
  EXPECT_EQ(BeforeCtrlZ("a\n\x1a[b\n\n[c"), "a\n");
  EXPECT_EQ(BeforeCtrlZ("abc"), "abc");
  EXPECT_EQ(ChunkLength("[E]\n\n[F]\n\n[G", 3), 5u);
  EXPECT_EQ(ChunkLength("[E]\n\n[F]\n\n[G", 11), 12u);
}

// The scan through pieces finds the cuts FindChunkCut finds, past any least offset, and counts
// the lines the reader cuts.
TEST(NextChunkCut, FindsTheCutsOfFindChunkCutThroughPiecesAndCountsTheReadersLines) {
  std::mt19937 Random(20);
  const char Bytes[] = {'\r', '\n', '[', 'a'};
  for (int Round = 0; Round < 3000; ++Round) {
    std::string Data(1 + Random() % 40, 'a');
    for (char& C : Data) C = Bytes[Random() % 4];
    const size_t Least = Random() % (Data.size() + 1);
    const size_t Want = FindChunkCut(Data, Least);
    CutScanRec Scan;
    size_t Got = NoChunkCut;
    for (size_t From = 0; From < Data.size() && Got == NoChunkCut;) {
      const size_t Len = std::min(Data.size() - From, size_t(1 + Random() % 7));
      const size_t Hit = NextChunkCut(std::string_view(Data).substr(From, Len), From, Least, Scan);
      if (Hit != NoChunkCut) Got = From + Hit;
      From += Len;
    }
    ASSERT_EQ(Got, Want) << Data << " from " << Least;
    int64_t Lines = 0;  // the line ends the reader cuts before the cut
    const size_t To = Got == NoChunkCut ? Data.size() : Got;
    PgnLineRec Line;
    for (size_t Pos = 0; Pos < To && CutPgnLine(Data, Pos, To, true, Line); Pos = Line.Next)
      Lines += Line.Next > Line.End;
    EXPECT_EQ(Scan.Lines, Lines) << Data;
  }
}

}  // namespace
