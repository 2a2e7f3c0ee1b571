/*
 * Checks the tables that turn a two-part code back into its dictionary token. A code is a page and
 * a low byte, and its row, counted from 1, is page * 255 + low. The tests fill a fixture with
 * PrepareWork, then check where rows sit, which tokens they hold and which are filler. SortByCode
 * is tested alone on shuffled rows, and the decoding tables built in at compile time are compared
 * with ones prepared at run time from the fixture.
 */
#include "core/codec/build_decode_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/codec/code_bytes_rec.h"
#include "core/codec/regular_decode_rec.h"
#include "unpack_fixture.h"

namespace {

// Row counts from 1 as codes do. A filler row has a null token, which must not reach the
// std::string constructor, so it is shown as empty text.
std::string TagTokenAt(const DecodeFixtureRec& Work, int Row) {
  const char* T = Work.Tables.TagDecodeTable[Row - 1].Token;
  return T ? T : "";
}

// Move rows hold their characters themselves, and a filler row starts with a zero, so no null
// check is needed here.
std::string MoveTokenAt(const DecodeFixtureRec& Work, int Row) {
  return std::string(Work.Tables.MoveDecodeTable[Row - 1].Token);
}

}  // namespace

TEST(BuildDecodeTables, EveryRowSitsAtItsCode) {
  DecodeFixtureRec Work;
  PrepareWork(Work);
  const CodeBytesRec& Codes = DictionaryCodeBytes();
  for (int K = 1; K <= DecodeTableRows; ++K) {
    const TagEntry& T = Work.Tables.TagDecodeTable[K - 1];
    const MoveEntry& M = Work.Tables.MoveDecodeTable[K - 1];
    // Row 255 is page 0 with low byte 255, and row 256 is page 1 with low byte 1.
    EXPECT_EQ(T.Page * 255 + T.Low, K) << "tag row " << K;
    EXPECT_EQ(M.Page * 255 + M.Low, K) << "move row " << K;
    // A dictionary row exactly where the low byte is a code byte.
    EXPECT_EQ(T.Token != nullptr, bool(Codes.TagCodeBytes[T.Low])) << "tag row " << K;
    EXPECT_EQ(M.Token[0] != 0, bool(Codes.MoveCodeBytes[M.Low])) << "move row " << K;
  }
}

TEST(BuildDecodeTables, EveryDictionaryRowKeepsItsToken) {
  DecodeFixtureRec Work;
  PrepareWork(Work);
  for (int I = 1; I <= MoveTableSize; ++I) {
    const MoveEntry& R = MoveRow(I);
    // Looks the token up at the row worked out from the dictionary entry's own code, which ties
    // the dictionary's order to the table's.
    EXPECT_EQ(MoveTokenAt(Work, R.Page * 255 + R.Low), std::string(R.Token)) << I;
  }
  for (int I = 1; I <= TagTableSize; ++I) {
    const TagEntry& R = TagRow(I);
    // Both sides are char pointers, so this compares addresses: the decode row must point at the
    // dictionary's own string, and a copy with equal text would fail.
    EXPECT_EQ(Work.Tables.TagDecodeTable[R.Page * 255 + R.Low - 1].Token, R.Token) << I;
  }
}

TEST(BuildDecodeTables, KnownRows) {
  DecodeFixtureRec Work;
  PrepareWork(Work);
  EXPECT_EQ(MoveTokenAt(Work, 4), "O-O");
  EXPECT_EQ(MoveTokenAt(Work, 5), "Nf3");
  // Row 676 is 2 * 255 + 166, so page 2 with low byte 166.
  EXPECT_EQ(MoveTokenAt(Work, 676), "Ba2");
  EXPECT_EQ(MoveTokenAt(Work, 1), "");  // filler: page 0, low byte 1
  EXPECT_EQ(MoveTokenAt(Work, 256), "");
  EXPECT_NE(MoveTokenAt(Work, 1020), "");
  EXPECT_EQ(TagTokenAt(Work, 249), "[Event");
  EXPECT_EQ(TagTokenAt(Work, 255), "[WhiteElo");
  EXPECT_EQ(TagTokenAt(Work, 259), "\"1907.??.??\"]");  // the first token of page 1
  EXPECT_EQ(TagTokenAt(Work, 4), "\"0-1\"]");
  // These go to the array directly, where index 0 is row 1 and index 1019 is row 1020, because
  // TagTokenAt would hide the difference between a null token and an empty one.
  EXPECT_EQ(Work.Tables.TagDecodeTable[0].Token, nullptr);
  EXPECT_EQ(Work.Tables.TagDecodeTable[255].Token, nullptr);
  EXPECT_NE(Work.Tables.TagDecodeTable[1019].Token, nullptr);
}

TEST(SortByCode, OrdersByPageThenLowByte) {
  // Every code of the four pages, shuffled, comes back in code order.
  std::vector<MoveEntry> Rows;
  // Gives 4 * 255 = 1020 rows with distinct codes, so there is exactly one right order.
  for (int Page = 0; Page <= 3; ++Page)
    for (int Low = 1; Low <= 255; ++Low) Rows.push_back(MoveEntry{{}, uint8_t(Low), uint8_t(Page)});
  for (unsigned Seed : {1u, 2u, 3u}) {
    std::shuffle(Rows.begin(), Rows.end(), std::mt19937(Seed));
    // The bounds are row numbers from 1 and both ends are included.
    SortByCode(Rows.data(), 1, int(Rows.size()));
    for (size_t K = 1; K <= Rows.size(); ++K)
      ASSERT_EQ(Rows[K - 1].Page * 255 + Rows[K - 1].Low, int(K)) << "seed " << Seed;
  }
  // Already sorted, reversed, and a part of the table only.
  std::reverse(Rows.begin(), Rows.end());
  // After the reversal row K holds code 1021 - K, so rows 11 to 20 hold 1010 down to 1001. All of
  // these are on page 3, which is why comparing the low bytes is enough.
  SortByCode(Rows.data(), 11, 20);
  for (int K = 11; K < 20; ++K) EXPECT_TRUE(Rows[K - 1].Low < Rows[K].Low) << K;
  EXPECT_EQ(Rows[0].Low, 255);
  // Row 21, just past the sorted part, must still hold code 1000; a bound one too far would move
  // it.
  EXPECT_EQ(Rows[20].Page * 255 + Rows[20].Low, 1020 - 20);
}

// The tables made at compile time are the ones a pass would build and prepare itself, row for
// row and byte for byte.
TEST(BuiltInRegularDecoding, IsWhatThePassWouldPrepare) {
  DecodeFixtureRec Work;
  PrepareWork(Work);
  const auto Prepared = std::make_unique<RegularDecodeRec>();
  PrepareRegularDecoding(Work.Tables, *Prepared);
  const RegularDecodeRec& Built = BuiltInRegularDecoding();
  EXPECT_EQ(Built.MoveKinds, Prepared->MoveKinds);
  EXPECT_EQ(Built.TagKinds, Prepared->TagKinds);
  for (size_t K = 0; K < size_t(DecodeTableRows); ++K) {
    EXPECT_EQ(Built.Moves[K].Len, Prepared->Moves[K].Len) << "move row " << K + 1;
    // Compares all eight bytes whatever the word's length, so the bytes after a short word have to
    // agree too.
    EXPECT_EQ(std::string_view(Built.Moves[K].Text, 8), std::string_view(Prepared->Moves[K].Text, 8))
        << "move row " << K + 1;
  }
  for (size_t I = 0; I < RegularDecodeRec::TagStepCount; ++I) {
    EXPECT_EQ(Built.TagLens[I], Prepared->TagLens[I]) << "tag step " << I;
    EXPECT_EQ(Built.TagTexts[I], Prepared->TagTexts[I]) << "tag step " << I;
  }
  for (size_t I = 0; I < RegularDecodeRec::MoveStepCount; ++I) {
    EXPECT_EQ(Built.MoveStepTexts[I], Prepared->MoveStepTexts[I]) << "move step " << I;
    EXPECT_EQ(Built.MoveStepSpaced[I], Prepared->MoveStepSpaced[I]) << "move step " << I;
  }
  EXPECT_EQ(Built.MoveStepBase, Prepared->MoveStepBase);
  EXPECT_EQ(Built.MoveStepNextMask, Prepared->MoveStepNextMask);
  EXPECT_EQ(Built.MoveWordBytes, Prepared->MoveWordBytes);
  EXPECT_EQ(Built.TagStepBase, Prepared->TagStepBase);
  EXPECT_EQ(Built.TagNextMask, Prepared->TagNextMask);
  EXPECT_EQ(Built.TagWordBytes, Prepared->TagWordBytes);
  // Equality with the prepared record would also hold if both were false, so the value itself is
  // required here.
  EXPECT_TRUE(Built.TagWordsPrintable);
  EXPECT_EQ(Built.TagWordsPrintable, Prepared->TagWordsPrintable);
  EXPECT_EQ(Built.TagWordBytes, Prepared->TagWordBytes);
}
