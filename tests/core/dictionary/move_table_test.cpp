/*
 * Ties together the sorted rows that FindMove searches, the code order that fixes each move's
 * code, and the bytes written to a packed line. Rows count from 1 in sort order, while codes
 * follow the place in MoveCodeOrder, so the two numberings differ and the tests go from word to
 * row to code. FindMove is held against the rows themselves and against a plain scan.
 */
#include "core/dictionary/move_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/dictionary/code_bytes.h"
#include "core/dictionary/move_code_order.h"
#include "dictionary_test_util.h"

namespace {

std::string TokenAt(int I) { return std::string(MoveRow(I).Token); }

// The written code of Token, or "none" when the table does not hold it.
std::string CodeOf(std::string_view Token) {
  const int Row = FindMove(Token);
  if (Row == 0) return "none";
  return WrittenCode(MoveRow(Row).Page, MoveRow(Row).Low);
}

// The row of Token by a plain scan of the rows, 0 when absent.
int ScannedRow(std::string_view Token) {
  for (int I = 1; I <= MoveTableSize; ++I)
    if (TokenAt(I) == Token) return I;
  return 0;
}

// A code can be worked back to its place in MoveCodeOrder: Nf3+ is 03 0C, page 3 and byte 12,
// which is index 7 of MoveLowBytes, so its place is 3*218 + 7 + 1 = 662.
TEST(MoveTable, WorkedCodes) {
  const struct {
    const char* token;
    std::string written;
  } cases[] = {
      {"O-O", "\x04"},     {"Nf3", "\x05"},      {"e4", "\x08"},       {"Nb4", "\xFF"},
      {"Ne8", "\x01\x04"}, {"d8=Q", "\x03\xF8"}, {"Nxa5", "\x03\xFF"}, {"Nf3+", "\x03\x0C"},
      {"1/2-1/2", "\x1D"}, {"Bxa6", "\x02\x04"}, {"Ba2", "\x02\xA6"},  {"hxg6", "\x01\x11"},
  };
  for (const auto& c : cases) EXPECT_EQ(CodeOf(c.token), c.written) << c.token;
}

// The first page-0 codes skip LF and CR: 04 to 09, then 0B, 0C, 0E.
TEST(MoveTable, FirstCodesSkipLineEnds) {
  const std::string expected = "\x04\x05\x06\x07\x08\x09\x0B\x0C\x0E";
  for (size_t K = 0; K < expected.size(); ++K)
    EXPECT_EQ(CodeOf(MoveCodeOrder[K]), expected.substr(K, 1)) << MoveCodeOrder[K];
}

// The results lead by sort order, digits before letters and '-' before '/', not by code: 1/2-1/2
// is row 3 but its code 1D belongs to place 24.
TEST(MoveTable, ResultsAreTheFirstRows) {
  EXPECT_EQ(FindMove("0-1"), 1);
  EXPECT_EQ(FindMove("1-0"), 2);
  EXPECT_EQ(FindMove("1/2-1/2"), 3);
}

TEST(MoveTable, SortedByUnsignedBytes) {
  const std::vector<std::string> first = {"0-1", "1-0", "1/2-1/2", "Ba2", "Ba3"};
  for (size_t I = 0; I < first.size(); ++I) EXPECT_EQ(TokenAt(int(I) + 1), first[I]);
  EXPECT_EQ(TokenAt(MoveTableSize), "hxg6");
  // std::string compares bytes as unsigned, and the strict less-than also rules out a repeated
  // token.
  for (int I = 2; I <= MoveTableSize; ++I) EXPECT_LT(TokenAt(I - 1), TokenAt(I)) << "row " << I;
}

// Each move of the code-order list keeps the code of its place, and the codes fill the code
// space: four pages of every valid low byte, each code once.
TEST(MoveTable, CodeOrderGivesCodesAndFillsTheSpace) {
  ASSERT_EQ(MoveLowBytes.size(), 218u);
  std::set<std::pair<int, int>> codes;
  for (int K = 1; K <= MoveTableSize; ++K) {
    const int Row = FindMove(MoveCodeOrder[K - 1]);
    ASSERT_NE(Row, 0) << MoveCodeOrder[K - 1];
    EXPECT_EQ(MoveRow(Row).Page, (K - 1) / 218) << MoveCodeOrder[K - 1];
    EXPECT_EQ(MoveRow(Row).Low, MoveLowBytes[(K - 1) % 218]) << MoveCodeOrder[K - 1];
    codes.insert({MoveRow(Row).Page, MoveRow(Row).Low});
  }
  EXPECT_EQ(codes.size(), size_t(MoveTableSize));
  for (int Page = 0; Page <= 3; ++Page)
    for (const uint8_t Low : MoveLowBytes)
      EXPECT_TRUE(codes.count({Page, Low})) << Page << " " << +Low;
}

TEST(MoveTable, EveryMoveFoundAtItsOwnRow) {
  std::set<std::string> seen;
  for (int I = 1; I <= MoveTableSize; ++I) {
    EXPECT_EQ(FindMove(TokenAt(I)), I) << TokenAt(I);
    EXPECT_TRUE(seen.insert(TokenAt(I)).second) << "repeated " << TokenAt(I);
  }
}

// The length of a word counts, not a terminator: e4 with a NUL after it is three bytes and no
// move, and a compare that stopped at the NUL would take it for e4. Other cases pass the longest
// token, 7 bytes, by one byte or by far.
TEST(MoveTable, WordsThatAreNoMoves) {
  const std::string cases[] = {
      "*",
      "",
      "Qxf7#",
      "Nf3++",
      "nf3",
      "Nf",
      "N",
      "e",
      "0-1 ",
      " e4",
      "1/2-1/2x",
      "Ba2a",
      std::string("e4\0", 3),
      std::string("Nf3\0\0\0\0", 7),
      std::string("O-O\0-O", 6),
      std::string("\0e4", 3),
      "\xFF",
      "\x80\x80",
      "O-O-O-O",
      std::string(8, 'a'),
      std::string(31, 'e'),
      std::string(32, 'x'),
      std::string(255, 'B'),
      std::string(100000, 'Q'),
  };
  for (const auto& c : cases) EXPECT_EQ(FindMove(c), 0) << c.substr(0, 40);
}

// Near misses of every row (one byte more, less, changed), and bytes above 127: the search
// agrees with a plain scan, so no move is missed and no other word found.
TEST(MoveTable, SearchAgreesWithScanOnNearMisses) {
  // A changed token can be a move itself, as Nf3+ without its last byte is Nf3, so the expected
  // row comes from ScannedRow and is not simply 0.
  std::vector<std::string> probes;
  for (int I = 1; I <= MoveTableSize; ++I) {
    const std::string T = TokenAt(I);
    probes.push_back(T + "\x01");
    probes.push_back(T + "\xFF");
    probes.push_back(T.substr(0, T.size() - 1));
    std::string Up = T, Down = T;
    Up.back() = char(Up.back() + 1);
    Down.back() = char(Down.back() - 1);
    probes.push_back(Up);
    probes.push_back(Down);
    // The bytes put in front run through 80 to FF; a signed compare would sort these words before
    // the table instead of after it.
    probes.push_back(std::string(1, char(0x80 + I % 128)) + T);
  }
  for (const auto& p : probes) EXPECT_EQ(FindMove(p), ScannedRow(p)) << p;
}

TEST(MoveTable, Vocabulary) {
  std::map<std::string, int> kinds;
  int checks = 0;
  for (int I = 1; I <= MoveTableSize; ++I) {
    const std::string T = TokenAt(I);
    EXPECT_GE(T.size(), 2u);
    EXPECT_LE(T.size(), 7u);
    EXPECT_EQ(T.find('#'), std::string::npos) << T;
    for (const char Ch : T) EXPECT_TRUE(InMoveAlphabet(static_cast<unsigned char>(Ch))) << T;
    checks += T.find('+') != std::string::npos;
    // The order of the cases matters: results and castling are taken out first, then the
    // lower-case file letters, so b3 would be a pawn move and Ba2 a bishop move. The rest count
    // under their first letter.
    if (T == "1-0" || T == "0-1" || T == "1/2-1/2")
      ++kinds["result"];
    else if (T.rfind("O-O", 0) == 0)
      ++kinds["castling"];
    else if (T[0] >= 'a' && T[0] <= 'h')
      ++kinds["pawn"];
    else
      ++kinds[T.substr(0, 1)];
  }
  const std::map<std::string, int> expected = {
      {"result", 3}, {"castling", 2}, {"pawn", 103}, {"R", 214},
      {"Q", 174},    {"N", 149},      {"B", 131},    {"K", 96},
  };
  // The expected counts add up to 872, the whole table, and comparing the maps also fails on a
  // kind that is not listed.
  EXPECT_EQ(kinds, expected);
  EXPECT_EQ(checks, 151);
}

// Row 0 is FindMove's answer for an absent word, so reading it must give an empty token and not
// memory outside the table.
TEST(MoveTable, RowOutsideTheTableIsEmpty) {
  for (const int I : {0, -1, MoveTableSize + 1, 100000}) {
    EXPECT_STREQ(MoveRow(I).Token, "") << I;
    EXPECT_EQ(MoveRow(I).Page, 0) << I;
    EXPECT_EQ(MoveRow(I).Low, 0) << I;
  }
}

}  // namespace
