/*
 * Pins the byte layer of the packed format: which low bytes a code may use, how a code number
 * becomes a page and a low byte, and which bytes input text may not contain. Expected sets are
 * built from ranges or from MoveAlphabet and compared whole, so a wrong byte shows even where the
 * count still fits.
 */
#include "core/dictionary/code_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Byte values from inclusive ranges.
ByteSet BytesOf(const std::vector<std::pair<int, int>>& Ranges) {
  ByteSet Set;
  // B is an int so that a range ending at 255 can finish; a uint8_t would wrap to 0 and go on.
  for (const auto& [From, To] : Ranges)
    for (int B = From; B <= To; ++B) Set.set(B);
  return Set;
}

ByteSet SetOf(const auto& Low) {
  ByteSet Set;
  for (const uint8_t B : Low) Set.set(B);
  return Set;
}

TEST(CodeBytes, ValidLowBytesLeaveLiteralsLineEndsAndPageBytesOut) {
  // The size catches a repeated byte, which SetOf would hide: 218 entries that give 218 different
  // bytes leave no room for one.
  EXPECT_EQ(MoveLowBytes.size(), 218u);
  EXPECT_EQ(SetOf(MoveLowBytes), BytesOf({{4, 9},
                                          {11, 12},
                                          {14, 31},
                                          {33, 34},
                                          {36, 42},
                                          {44, 44},
                                          {58, 60},
                                          {62, 65},
                                          {67, 74},
                                          {76, 77},
                                          {80, 80},
                                          {83, 96},
                                          {105, 119},
                                          {121, 255}}));
  EXPECT_EQ(TagLowBytes.size(), 154u);
  EXPECT_EQ(SetOf(TagLowBytes), BytesOf({{4, 9}, {11, 12}, {14, 31}, {128, 255}}));
  EXPECT_TRUE(std::is_sorted(MoveLowBytes.begin(), MoveLowBytes.end()));
  EXPECT_TRUE(std::is_sorted(TagLowBytes.begin(), TagLowBytes.end()));
}

TEST(CodeBytes, CodeNumberRule) {
  // Number k takes page (k-1)/218 and the low byte at index (k-1)%218: for 616, 615 = 2*218 + 179,
  // and index 179 holds byte 217.
  const struct {
    int k;
    TokenCode code;
  } move[] = {
      {1, {0, 4}},     {7, {0, 11}},  {9, {0, 14}},    {154, {0, 191}},
      {218, {0, 255}}, {219, {1, 4}}, {616, {2, 217}}, {872, {3, 255}},
  };
  for (const auto& c : move) {
    EXPECT_EQ(CodeNumber(c.k, MoveLowBytes).Page, c.code.Page) << c.k;
    EXPECT_EQ(CodeNumber(c.k, MoveLowBytes).Low, c.code.Low) << c.k;
  }
  // Tag pages hold 154 codes: for 219, 218 = 154 + 64, so page 1 and index 64. The first 26 low
  // bytes lie below 32, which gives 128 + 38 = 166.
  const struct {
    int k;
    TokenCode code;
  } tag[] = {
      {1, {0, 4}},   {7, {0, 11}},    {27, {0, 128}},  {154, {0, 255}},
      {155, {1, 4}}, {219, {1, 166}}, {616, {3, 255}},
  };
  for (const auto& c : tag) {
    EXPECT_EQ(CodeNumber(c.k, TagLowBytes).Page, c.code.Page) << c.k;
    EXPECT_EQ(CodeNumber(c.k, TagLowBytes).Low, c.code.Low) << c.k;
  }
}

// Everything but the line ends and the literal characters may not stand in the input.
TEST(CodeBytes, ReservedBytesFromTheTables) {
  const ByteSet Move = CollectMoveReservedBytes();
  EXPECT_EQ(Move.count(), 222u);
  ByteSet MoveFree;
  MoveFree.set(10).set(13);
  for (const char* P = MoveAlphabet; *P; ++P) MoveFree.set(static_cast<unsigned char>(*P));
  EXPECT_EQ(MoveFree.count(), 34u);
  EXPECT_EQ(Move, ~MoveFree);

  const ByteSet Tag = CollectTagReservedBytes();
  EXPECT_EQ(Tag.count(), 158u);
  EXPECT_EQ(Tag, BytesOf({{0, 9}, {11, 12}, {14, 31}, {128, 255}}));
}

}  // namespace
