/*
 * Converts texts to 32-bit numbers and 16-bit numbers to texts of a fixed width. The cases sit on
 * both sides of each range limit. A text that is no number gives 0 and a number too wide for its
 * field gives stars, so neither routine needs a separate error result.
 */
#include <gtest/gtest.h>

#include "core/textutil/misc_unit.h"
#include "core/textutil/text_test_helpers.h"

TEST(StrToLong, ReadsDecimalAndDollarHexWithinRange) {
  const struct {
    const char* s;
    int32_t value;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"  42", 42},  // leading spaces are skipped
      {"+42", 42},
      {"-42", -42},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", 0},  // beyond the signed range
      {"-2147483649", 0},
      {"99999999999999999999", 0},
      {"000000000000000000001", 1},
      {"$1F", 31},
      {"$1f", 31},
      {"$ff", 255},
      {"-$10", -16},
      {"+$10", 16},
      {"$7FFFFFFF", 2147483647},
      {"$FFFFFFFF", -1},  // a 32-bit pattern
      {"$80000000", INT32_MIN},
      {"-$80000000", INT32_MIN},
      {"$00000000FF", 255},
      {"$100000000", 0},  // does not fit in 32 bits
  };
  // Negating the pattern $80000000 in 32 bits gives INT32_MIN again, which is why it reads the
  // same with and without a minus.
  for (const auto& c : cases) EXPECT_EQ(StrToLong(c.s), c.value) << "'" << c.s << "'";
}

TEST(StrToLong, AnythingButANumberGivesZero) {
  const char* const cases[] = {
      "",   "   ", "+",    "-",   "$",   "-$",  "42 ", "4 2", "\t42", "42a",
      "$G", "$1 ", "0x1F", "1e3", "--1", "+-1", "$-1", "1.0", "$$1",
  };
  // The text "0" gives 0 too, so a caller cannot tell a bad text from a real zero by the result.
  for (const char* s : cases) EXPECT_EQ(StrToLong(s), 0) << "'" << s << "'";
}

TEST(ZeroPadded, PadsWithZerosOrGivesStars) {
  const struct {
    int n;
    int width;
    std::string out;
  } cases[] = {
      {7, 3, "007"},
      {1234, 3, "***"},
      {-5, 3, "-05"},
      {-5, 4, "-005"},
      {-5, 2, "-5"},
      {0, 3, "000"},
      {0, 1, "0"},
      {7, 0, ""},
      {7, -4, ""},
      {123, 3, "123"},
      {-5, 1, "*"},
      {-32768, 6, "-32768"},
      {-32768, 8, "-0032768"},
      {32767, 5, "32767"},
      {32767, 4, "****"},
      {-100, 3, "***"},
      {-100, 4, "-100"},
      {110, 3, "110"},
      {4, 3, "004"},
  };
  for (const auto& c : cases) {
    // The sign takes one place of the width: -5 in 3 leaves two places and gives "-05".
    EXPECT_EQ(ZeroPadded(int16_t(c.n), int16_t(c.width)).Str(), c.out) << c.n << " in " << c.width;
  }
}

TEST(ZeroPadded, WideFieldsAreBoundedAndStarsStopAtSixteen) {
  // The width of 300 is held to 255, so 254 zeros stand before the digit.
  EXPECT_EQ(ZeroPadded(7, 300).Str(), Repeat('0', 254) + "7");
  EXPECT_EQ(ZeroPadded(-7, 255).Str(), "-" + Repeat('0', 253) + "7");
  EXPECT_EQ(ZeroPadded(12345, 4).Str(), "****");
  EXPECT_EQ(ZeroPadded(-12345, 5).Str(), "*****");
}
