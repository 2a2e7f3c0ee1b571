/*
 * Checks the removal of move numbers from lines of move text. BlankMoveNumbers overwrites digits
 * followed by dots with blanks in place and returns 0, or the position of the first reserved byte,
 * where it stops. StripMoveNumbers does the blanking and the cleaning in one pass, and is compared
 * with the two separate steps on 20000 generated lines.
 */
#include "core/codec/blank_move_numbers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/codec/code_bytes_rec.h"
#include "core/textutil/misc_unit.h"

namespace {

const ByteSet& MoveReserved() { return DictionaryCodeBytes().MoveReservedBytes; }

TEST(BlankMoveNumbers, NumbersVanishInEveryForm) {
  // Every removed character leaves one blank, so the length stays the same: 20. becomes three
  // blanks. Digits without a dot after them, as in 1-0, stay.
  const struct {
    const char* Line;
    const char* Blanked;
  } Cases[] = {
      {"1. e4 e5 2. Nf3", "   e4 e5    Nf3"},
      {"12... Nc6 13. d4", "      Nc6     d4"},
      {"1.e4 e5 2.Nf3", "  e4 e5   Nf3"},
      {"e4 123.", "e4     "},
      {"20.", "   "},
      {"Bb5 a6 1-0", "Bb5 a6 1-0"},
      {"1/2-1/2", "1/2-1/2"},
      {"Nb1.4", "Nb  4"},  // any digits before a dot go, not only move numbers
      {"", ""},
  };
  for (const auto& C : Cases) {
    ShortStr<255> Line = C.Line;
    EXPECT_EQ(BlankMoveNumbers(Line, MoveReserved()), 0) << C.Line;
    EXPECT_EQ(Line.View(), C.Blanked) << C.Line;
  }
}

TEST(BlankMoveNumbers, StopsAtTheFirstReservedByte) {
  // Pos counts from 1, which leaves 0 free to mean that no reserved byte was found. In the first
  // case the brace is the seventh character, and the 2. behind it is left alone.
  const struct {
    const char* Line;
    int Pos;
    const char* Blanked;  // numbers before the reserved byte are already gone
  } Cases[] = {
      {"1. e4 {best} 2. d4", 7, "   e4 {best} 2. d4"},
      {"1. e4 (1. d4) e5", 7, "   e4 (1. d4) e5"},
      {"1. e4 $1", 7, "   e4 $1"},
      {"1. e4! e5", 6, "   e4! e5"},
      {"1. e4 e5 *", 10, "   e4 e5 *"},
      {"1. Pe4", 4, "   Pe4"},
      {"[Event \"x\"]", 1, "[Event \"x\"]"},
      {"1. e4\x80", 6, "   e4\x80"},
  };
  for (const auto& C : Cases) {
    ShortStr<255> Line = C.Line;
    EXPECT_EQ(BlankMoveNumbers(Line, MoveReserved()), C.Pos) << C.Line;
    EXPECT_EQ(Line.View(), C.Blanked) << C.Line;
  }
}

}  // namespace

namespace {

// The one-pass form must give exactly what blanking and cleaning give, on every clean line.
TEST(StripMoveNumbers, SameAsBlankingThenCleaning) {
  // Pieces can join into new numbers, such as 9 followed by a dot. At most 11 pieces of up to 7
  // characters, each with a blank, make 88, well within the 255 of the string.
  const std::string Pieces[] = {"1.", "12.", "3...", "e4", "Nf3", " ", "0-1", "1/2-1/2", "9",
                                "a", ".", "..", "5", "1.e4", "{", "x", "=Q", "+"};
  uint32_t Seed = 12345;
  for (int Case = 0; Case < 20000; ++Case) {
    std::string Text;
    const int N = int(Seed % 12);
    for (int I = 0; I < N; ++I) {
      Seed = Seed * 1103515245u + 12345u;
      Text += Pieces[(Seed >> 16) % std::size(Pieces)];
      if ((Seed >> 8) % 3 == 0) Text += ' ';
    }
    // Without this step a case with no pieces would leave Seed as it was, and all later cases
    // would be empty too.
    Seed = Seed * 1103515245u + 12345u;
    ShortStr<255> Clean = Text;
    CleanBlanks(Clean);
    ShortStr<255> Literal = Clean, OnePass = Clean;
    const bool Bad = BlankMoveNumbers(Literal, MoveReserved()) != 0;
    CleanBlanks(Literal);
    // The two report in opposite ways: success is true here but 0 from BlankMoveNumbers.
    EXPECT_EQ(StripMoveNumbers(OnePass, MoveReserved()), !Bad) << Text;
    // On a reserved byte the one-pass form must leave the line untouched, whereas BlankMoveNumbers
    // has by then blanked the numbers before it.
    EXPECT_EQ(OnePass.View(), Bad ? Clean.View() : Literal.View()) << Text;
  }
}

}  // namespace
