/*
 * Sets texts to a wanted length, by cutting or filling for FitLen and FitLenWith, and by moving
 * only the length for SetStrLen. Lengths beyond the capacity are held to it, and negative ones
 * give an empty text.
 */
#include <gtest/gtest.h>

#include "core/textutil/misc_unit.h"
#include "core/textutil/text_test_helpers.h"

TEST(FitLen, CutsOrFillsToTheLength) {
  const struct {
    const char* in;
    int len;
    std::string out;
  } cases[] = {
      {"abc", 5, "abc  "},
      {"abc", 3, "abc"},
      {"abcdef", 2, "ab"},
      {"abc", 0, ""},
      {"", 2, "  "},
      {"abc", 300, "abc" + Repeat(' ', 252)},
      {"abc", 255, "abc" + Repeat(' ', 252)},
  };
  for (const auto& c : cases) {
    ShortStr<255> S(c.in);
    FitLen(S, int16_t(c.len));
    EXPECT_EQ(S.Str(), c.out) << c.in << " to " << c.len;
  }
}

TEST(FitLenWith, FillsWithTheGivenCharacter) {
  ShortStr<255> S("7");
  FitLenWith(S, 4, '.');
  EXPECT_EQ(S.Str(), "7...");
  FitLenWith(S, 2, '.');
  EXPECT_EQ(S.Str(), "7.");
}

TEST(FitLen, StaysWithinTheCapacityAndNeverGoesNegative) {
  ShortStr<4> Small("ab");
  // Only two of the eight missing characters fit in the capacity of 4.
  FitLenWith(Small, 10, '-');
  EXPECT_EQ(Small.Str(), "ab--");
  ShortStr<255> S("abc");
  FitLen(S, -5);
  EXPECT_EQ(S.Str(), "");
}

TEST(SetStrLen, KeepsTheCharactersAndBoundsTheLength) {
  ShortStr<8> S("abcdef");
  SetStrLen(S, 3);
  EXPECT_EQ(S.Str(), "abc");
  // "def" comes back because the shorter length left those characters in place.
  SetStrLen(S, 6);
  EXPECT_EQ(S.Str(), "abcdef");
  SetStrLen(S, 300);
  EXPECT_EQ(S.Len, 8);
  SetStrLen(S, -1);
  EXPECT_EQ(S.Len, 0);
}
