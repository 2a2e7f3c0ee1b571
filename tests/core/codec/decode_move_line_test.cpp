/*
 * Packs lists of words into a move line, decodes it through the two unpack steps and compares the
 * numbered, wrapped text byte for byte. The line goes into a fixture as a game with an empty tag
 * line, so only the move side is exercised. Tables of cases fix the layout, the results and the
 * overlong words; the last two tests take the longest packed line, first with buffers that hold
 * its text and then with buffers too small for it.
 */
#include "core/codec/decode_move_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/in_process.h"
#include "unpack_fixture.h"

namespace {

// The last line gets its CR LF too, as decoded text ends with one.
std::string Lines(const std::vector<std::string>& Ls) {
  std::string Out;
  for (const auto& L : Ls) Out += L + "\r\n";
  return Out;
}

// The space after the last copy lets a case append its result or next word directly.
std::string Repeat(const std::string& Words, int Times) {
  std::string Out;
  for (int I = 0; I < Times; ++I) Out += Words + " ";
  return Out;
}

// Each call prepares its own buffers, so nothing left by one case can show up in the next.
std::string Unpacked(const std::string& Packed) {
  DecodeFixtureRec Work;
  PrepareWork(Work);
  return MoveTextOf(Work, AddGame(Work, "", Packed));
}

}  // namespace

// A line ends after the move that brings it to 68 characters or more, whichever side made it.
// Eight pairs such as "1.e4 e5 " take 64 characters and "9.e4" makes 68, so black's e5 opens the
// next line. At 65 characters, as after "16.e4 e5", the line still goes on. A result is added with
// its own leading space, which stays even when the break falls just before it.
TEST(RenumberMoves, CanonicalLayout) {
  const struct {
    const char* Name;
    std::string Words;
    std::string Text;
  } Cases[] = {
      {"six moves on one line", "e4 e5 Nf3 Nc6 Bb5 a6 1-0",
       Lines({"1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 1-0"})},
      {"draw", "d4 d5 1/2-1/2", Lines({"1.d4 d5 1/2-1/2"})},
      {"black wins after white's move", "f3 e5 g4 Qh4# 0-1", Lines({"1.f3 e5 2.g4 Qh4# 0-1"})},
      {"one two-character move", "e4 1-0", Lines({"1.e4 1-0"})},
      {"seven full moves of Nf3 make a 69-character line", Repeat("Nf3", 16) + "1/2-1/2",
       Lines({"1.Nf3 Nf3 2.Nf3 Nf3 3.Nf3 Nf3 4.Nf3 Nf3 5.Nf3 Nf3 6.Nf3 Nf3 7.Nf3 Nf3",
              "8.Nf3 Nf3 1/2-1/2"})},
      {"a last move reaching column 68 leaves the result alone", "e4 " + Repeat("Nf3", 13) + "0-1",
       Lines({"1.e4 Nf3 2.Nf3 Nf3 3.Nf3 Nf3 4.Nf3 Nf3 5.Nf3 Nf3 6.Nf3 Nf3 7.Nf3 Nf3", " 0-1"})},
      {"a break before black's move", Repeat("e4 e5", 11) + "1-0",
       Lines({"1.e4 e5 2.e4 e5 3.e4 e5 4.e4 e5 5.e4 e5 6.e4 e5 7.e4 e5 8.e4 e5 9.e4",
              "e5 10.e4 e5 11.e4 e5 1-0"})},
      {"move numbers above 9 and 99 count toward the column", Repeat("e4 e5", 102) + "e4 1-0",
       Lines({"1.e4 e5 2.e4 e5 3.e4 e5 4.e4 e5 5.e4 e5 6.e4 e5 7.e4 e5 8.e4 e5 9.e4",
              "e5 10.e4 e5 11.e4 e5 12.e4 e5 13.e4 e5 14.e4 e5 15.e4 e5 16.e4 e5 17.e4",
              "e5 18.e4 e5 19.e4 e5 20.e4 e5 21.e4 e5 22.e4 e5 23.e4 e5 24.e4 e5 25.e4",
              "e5 26.e4 e5 27.e4 e5 28.e4 e5 29.e4 e5 30.e4 e5 31.e4 e5 32.e4 e5 33.e4",
              "e5 34.e4 e5 35.e4 e5 36.e4 e5 37.e4 e5 38.e4 e5 39.e4 e5 40.e4 e5 41.e4",
              "e5 42.e4 e5 43.e4 e5 44.e4 e5 45.e4 e5 46.e4 e5 47.e4 e5 48.e4 e5 49.e4",
              "e5 50.e4 e5 51.e4 e5 52.e4 e5 53.e4 e5 54.e4 e5 55.e4 e5 56.e4 e5 57.e4",
              "e5 58.e4 e5 59.e4 e5 60.e4 e5 61.e4 e5 62.e4 e5 63.e4 e5 64.e4 e5 65.e4",
              "e5 66.e4 e5 67.e4 e5 68.e4 e5 69.e4 e5 70.e4 e5 71.e4 e5 72.e4 e5 73.e4",
              "e5 74.e4 e5 75.e4 e5 76.e4 e5 77.e4 e5 78.e4 e5 79.e4 e5 80.e4 e5 81.e4",
              "e5 82.e4 e5 83.e4 e5 84.e4 e5 85.e4 e5 86.e4 e5 87.e4 e5 88.e4 e5 89.e4",
              "e5 90.e4 e5 91.e4 e5 92.e4 e5 93.e4 e5 94.e4 e5 95.e4 e5 96.e4 e5 97.e4",
              "e5 98.e4 e5 99.e4 e5 100.e4 e5 101.e4 e5 102.e4 e5 103.e4 1-0"})},
      // Check signs, mates and promotions, coded or literal, are part of their moves.
      {"signs and promotions", "e4 Nf3+ exd8=N+ Qxf7# a8=Q 1-0",
       Lines({"1.e4 Nf3+ 2.exd8=N+ Qxf7# 3.a8=Q 1-0"})},
  };
  for (const auto& C : Cases) EXPECT_EQ(Unpacked(PackedMoves(C.Words)), C.Text) << C.Name;
}

TEST(RenumberMoves, GamesWithoutAFullMoveText) {
  const struct {
    const char* Name;
    // Packed bytes instead of words, since some cases need no bytes at all or a page byte with no
    // low byte after it.
    std::string Packed;
    std::string Text;
  } Cases[] = {
      // Stored without move text: nothing is written for it.
      {"absent", "", ""},
      // Only a result: packs back to the same single byte.
      {"only 1-0", PackedMoves("1-0"), "1. 1-0\r\n"},
      {"only a draw", PackedMoves("1/2-1/2"), "1. 1/2-1/2\r\n"},
      // The file ended before a result: every move stays whole, no result is invented.
      {"no result", PackedMoves("e4 e5 Nf3"), "1.e4 e5 2.Nf3\r\n"},
      {"no result, last move ends in 0", PackedMoves("e4 e5 Rh8 Rb0"), "1.e4 e5 2.Rh8 Rb0\r\n"},
      {"no result, one move", PackedMoves("e4"), "1.e4\r\n"},
      // Results count only as a whole last token.
      {"result-like last move", PackedMoves("e4 e5 11-0"), "1.e4 e5 2.11-0\r\n"},
      // A page byte right before the end of the line gives nothing.
      {"page byte at the end", PackedMoves("e4 e5 1-0") + "\x03", "1.e4 e5 1-0\r\n"},
  };
  for (const auto& C : Cases) EXPECT_EQ(Unpacked(C.Packed), C.Text) << C.Name;
}

// A number and its word part only when together they pass the 255 characters of a PGN line: "2."
// with 251 letters is 253 and stays whole, with 254 it is 256 and splits.
TEST(RenumberMoves, WordsTooLongForAPgnLineStandOnTheirOwn) {
  // Only words that are no moves are this long; the lines still pack back to the same bytes.
  const std::string W250(250, 'a'), W254(254, 'a');
  const struct {
    const char* Name;
    std::string Words;
    std::string Text;
  } Cases[] = {
      {"the line ends at the space before the word", "e4 e5 Nf3 " + W250 + " Nc6 1-0",
       Lines({"1.e4 e5 2.Nf3", W250, "3.Nc6 1-0"})},
      {"and between its number and the word", "e4 e5 " + W254 + " 1-0",
       Lines({"1.e4 e5", "2.", W254, " 1-0"})},
      {"the first move", W254 + " e5 1-0", Lines({"1.", W254, "e5 1-0"})},
      {"a word that fits with its number keeps it", "e4 e5 " + std::string(251, 'a') + " 1-0",
       Lines({"1.e4 e5", "2." + std::string(251, 'a') + "", " 1-0"})},
  };
  for (const auto& C : Cases) EXPECT_EQ(Unpacked(PackedMoves(C.Words)), C.Text) << C.Name;
}

TEST(RenumberMoves, LongestPackedLineFitsTheUnpackBuffers) {
  // 4997 one-byte codes of the longest page-0 move, and the same of the shortest (more move
  // numbers), then a result.
  int Longest = 0, Shortest = 0;
  // Rows count from 1, which leaves 0 to mean that none is chosen yet. Only page 0 is searched
  // because its codes need no page byte, so they put the most moves into a packed line.
  for (int I = 1; I <= MoveTableSize; ++I) {
    if (MoveRow(I).Page != 0) continue;
    if (!Longest || strlen(MoveRow(I).Token) > strlen(MoveRow(Longest).Token)) Longest = I;
    if (!Shortest || strlen(MoveRow(I).Token) < strlen(MoveRow(Shortest).Token)) Shortest = I;
  }
  for (int Row : {Longest, Shortest}) {
    // The result packs to a single byte, so one byte less of moves fills the section exactly.
    const std::string Packed =
        std::string(MaxPackedSection - 1, char(MoveRow(Row).Low)) + PackedMoves("1-0");
    const std::string Text = Unpacked(Packed);
    // The six characters are the space, the three of the result, CR and LF; finding them last
    // shows that the text was not cut short.
    EXPECT_EQ(Text.substr(Text.size() - 6), " 1-0\r\n") << MoveRow(Row).Token;
    // Two moves share a number, so 4996 moves end with black's move 2498 and one more would open
    // 2499.
    EXPECT_NE(Text.find("2498." + std::string(MoveRow(Row).Token)), std::string::npos);
    EXPECT_EQ(Text.find("2499."), std::string::npos);
  }
}

TEST(RenumberMoves, DamagedLineTooLongForItsBufferEndsTheRun) {
  DecodeFixtureRec Work;
  PrepareWork(Work, BufSizeBytes);
  // Each byte becomes three letters and a separator, before counting numbers, so the text needs
  // about four times the room of the packed line.
  const int G = AddGame(Work, "", std::string(MaxPackedSection, '\x05'));  // Nf3 ...
  // Only the decoding runs inside the capture: the end of the run is caught there and the checks
  // below can still look at it.
  const InProcessRun Run = RunInProcess("\n", [&] { MoveTextOf(Work, G); });
  EXPECT_TRUE(Run.Ended);
  // Ending this way still reports exit code 0, so the message in the output is what identifies the
  // cause.
  EXPECT_EQ(Run.ExitCode, 0);
  EXPECT_NE(Run.Out.find("logic #3366"), std::string::npos) << Run.Out;
}
