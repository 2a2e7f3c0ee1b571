/*
 * Searches for and counts single characters, and tests whether a text is all digits. Positions
 * count from 1, and -1 stands for both an absent character and a start outside the text.
 */
#include <gtest/gtest.h>

#include "core/textutil/misc_unit.h"

TEST(FindCharFrom, StartOutsideTheTextGivesMinusOne) {
  const struct {
    char ch;
    int start;
    const char* s;
    int pos;
  } cases[] = {
      {'a', 1, "abca", 1},  {'a', 2, "abca", 4},   {'a', 4, "abca", 4},  // Start at the last
      {'b', 4, "abca", -1}, {'a', 5, "abca", -1},                        // one beyond the end
      {'a', 0, "abca", -1}, {'a', -3, "abca", -1}, {'a', 1, "", -1},
      {'x', 1, "abca", -1}, {' ', 1, "e4 e5", 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindCharFrom(c.ch, int16_t(c.start), c.s), c.pos) << c.s << " from " << c.start;
  }
}

TEST(CountChar, CountsEveryPosition) {
  EXPECT_EQ(CountChar(' ', ""), 0);
  EXPECT_EQ(CountChar(' ', "a b  c "), 4);
  // A count of 255 would not fit in a signed byte.
  EXPECT_EQ(CountChar('x', std::string(255, 'x')), 255);
}

TEST(IsAllDigits, EmptyAndSignedTextsAreNotDigits) {
  const struct {
    const char* s;
    bool digits;
  } cases[] = {
      {"0", true},   {"0123456789", true}, {"", false},   {" 1", false}, {"1 ", false},
      {"-1", false}, {"+1", false},        {"1a", false}, {"/:", false},
  };
  // In ASCII '/' comes just before '0' and ':' just after '9', so "/:" tests both edges of the
  // range.
  for (const auto& c : cases) EXPECT_EQ(IsAllDigits(c.s), c.digits) << "'" << c.s << "'";
}
