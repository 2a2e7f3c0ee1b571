#include "core/codec/pack_move_line.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/dictionary/move_table.h"

#include "packed_bytes.h"

namespace {

std::string PackedMoves(const std::string& Line) {
  PackedLineRec Out;
  Out.Len = 7;  // leftovers of an earlier line must go
  PackMoveLine(Line, Out);
  return Hex(Out);
}

TEST(PackMoveLine, KnownMovesBecomeCodesAndOthersTextWithSpace) {
  const struct {
    const char* Line;
    const char* Packed;
  } Cases[] = {
      {"e4 e5 Nf3 Nc6", "08 09 05 0F"},
      {"Nf3+ Kh8", "03 0C 6E"},
      {"Qxf7# 1-0", "51 78 66 37 23 20 27"},
      {"e4 e5 Qh5 Nc6 Bc4 Nf6 Qxf7# 1-0", "08 09 B9 0F 77 06 51 78 66 37 23 20 27"},
      {"1-0", "27"},
      {"1/2-1/2", "1D"},
      {"0-1", "50"},
      {"O-O Nb4 Ne8 d8=Q Nxa5", "04 FF 01 04 03 F8 03 FF"},
      {"Nf3#", "4E 66 33 23 20"},  // a mate is never in the dictionary
      {"e9", "65 39 20"},
      {"", ""},
  };
  for (const auto& C : Cases) EXPECT_EQ(PackedMoves(C.Line), C.Packed) << C.Line;
}

TEST(EmitMoveToken, EveryMoveOfTheDictionaryGivesItsCodeEveryTime) {
  // Twice over, with unknown words between: a remembered lookup must give what the table says.
  for (int Round = 0; Round < 2; ++Round) {
    for (int I = 1; I <= MoveTableSize; ++I) {
      const MoveEntry& E = MoveRow(I);
      PackedLineRec Out;
      EmitMoveToken(E.Token, Out);
      const std::string Code = E.Page == 0 ? std::string(1, char(E.Low)) : std::string{char(E.Page), char(E.Low)};
      EXPECT_EQ(Hex(Out), Hex(Code)) << E.Token;
      const std::string Unknown = std::string(E.Token) + "#";
      Out.Len = 0;
      EmitMoveToken(Unknown, Out);
      EXPECT_EQ(Hex(Out), Hex(Unknown + " ")) << Unknown;
    }
  }
}

TEST(PackMoveLine, LongWordsAreWrittenWhole) {
  for (int Len : {8, 31, 32, 100, 249}) {  // with "e4 " and " e5": up to 255 characters
    std::string Word;
    for (int I = 0; I < Len; ++I) Word += "abcdefgh"[I % 8];
    EXPECT_EQ(PackedMoves(Word), Hex(Word + " ")) << Len;
    EXPECT_EQ(PackedMoves("e4 " + Word + " e5"), Hex("\x08" + Word + " \x09")) << Len;
  }
}

TEST(PackMoveLine, FullLineOfUnknownWordsKeepsItsLastSpace) {
  // 85 unknown words in 255 characters: each gains its space, 256 bytes in all, and the last
  // space must stay so that the next line's text does not run into the last word.
  std::string Line = "a9";
  while (Line.size() < 254) Line += " a9";
  Line += "9";
  ASSERT_EQ(Line.size(), 255u);
  EXPECT_EQ(PackedMoves(Line), Hex(Line + " "));
}

}  // namespace
