#include "core/packer/pgn_text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace std::literals;

// The cut as one byte at a time finds it: the first CR or LF from Pos, its partner after it.
PgnLineRec CutByBytes(std::string_view Data, size_t Pos, size_t Limit) {
  size_t P = Pos;
  while (P < Limit && Data[P] != '\r' && Data[P] != '\n') ++P;
  PgnLineRec L{Pos, P, P};
  if (P < Limit) {
    const char Partner = Data[P] == '\r' ? '\n' : '\r';
    L.Next = P + 1 < Limit && Data[P + 1] == Partner ? P + 2 : P + 1;
  }
  return L;
}

// The line end is found wherever it falls against the words the cutter reads, after bytes
// that differ from CR and LF in one bit (12, 14, 11, 0x8A, 0x8D) and with a limit anywhere.
TEST(CutPgnLine, FindsEachLineEndAtEveryPlaceAndLimit) {
  const std::string_view Ends[] = {"\n", "\r", "\r\n", "\n\r", "\n\n", "\r\r"};
  const std::string_view Fillers[] = {"e4 Nf6 ", "\x0c\x0e\x0b\x8a\x8d\xff\x00\x01"sv};
  for (const std::string_view End : Ends) {
    for (const std::string_view Filler : Fillers) {
      for (size_t Before = 0; Before < 20; ++Before) {
        std::string Data;
        for (size_t I = 0; I < Before; ++I) Data += Filler[I % Filler.size()];
        Data += End;
        Data += "1-0";
        for (size_t Pos = 0; Pos <= Before; ++Pos) {
          for (size_t Limit = Pos + 1; Limit <= Data.size(); ++Limit) {
            PgnLineRec Line;
            const bool Whole = CutPgnLine(Data, Pos, Limit, true, Line);
            const PgnLineRec Want = CutByBytes(Data, Pos, Limit);
            ASSERT_TRUE(Whole);
            ASSERT_EQ(Line.Begin, Want.Begin);
            ASSERT_EQ(Line.End, Want.End) << Before << " " << Pos << " " << Limit;
            ASSERT_EQ(Line.Next, Want.Next) << Before << " " << Pos << " " << Limit;
          }
        }
      }
    }
  }
}

// Before the input's end a line is not known to end where the buffer stops, nor at a last
// CR or LF whose partner may follow.
TEST(CutPgnLine, WaitsForMoreWhereTheLineEndIsNotCertain) {
  struct Case {
    std::string_view Data;
    bool Whole;
  };
  const Case Cases[] = {
      {"1. e4 e5 2. Nf3 Nc6", false},   {"1. e4 e5 2. Nf3 Nc6\n", false},
      {"1. e4 e5 2. Nf3 Nc6\r", false}, {"1. e4 e5 2. Nf3 Nc6\r\n", true},
      {"1. e4 e5 2. Nf3 Nc6\nx", true},
  };
  for (const Case& C : Cases) {
    PgnLineRec Line;
    EXPECT_EQ(CutPgnLine(C.Data, 0, C.Data.size(), false, Line), C.Whole) << C.Data;
  }
}

}  // namespace
