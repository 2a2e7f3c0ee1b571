/*
 * Checks upper-casing, its combination with blank cleaning, and comparison without regard to case.
 * Only a to z may fold, so bytes from 0x80 up must come through unchanged. CleanUpper is held to
 * the result of SqueezeBlanks followed by UpperCase on generated texts.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/textutil/misc_unit.h"
#include "core/textutil/text_test_helpers.h"

TEST(UpperCase, OnlyTheLettersAToZChange) {
  EXPECT_EQ(AfterInPlace(UpperCase, "azAZ09`{@[ \t"), "AZAZ09`{@[ \t");
  // The final z shows that the high bytes before it do not stop the conversion.
  EXPECT_EQ(AfterInPlace(UpperCase, "\xE9\xE0\xFF\x80z"), "\xE9\xE0\xFF\x80Z");
  EXPECT_EQ(AfterInPlace(UpperCase, ""), "");
}

TEST(CleanUpper, TabSeparatedWordsBecomeUpperCaseWordsWithSingleSpaces) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},           {"p", "P"},        {"\tpgn\tinput\t", "PGN INPUT"},
      {"  yes  ", "YES"}, {"a \t b", "A B"}, {"caf\xE9 au lait", "CAF\xE9 AU LAIT"},
  };
  for (const auto& c : cases) EXPECT_EQ(AfterInPlace(CleanUpper, c.in), c.out) << c.in;
}

TEST(CleanUpper, EqualsSqueezeThenUpperCase) {
  std::mt19937 Gen(7);
  const char Alphabet[] = {'a', 'Z', ' ', ' ', '\t', '\xE9'};
  for (int I = 0; I < 2000; ++I) {
    std::string In(Gen() % 80, ' ');
    for (char& C : In) C = Alphabet[Gen() % sizeof Alphabet];
    const std::string Expected = AfterInPlace(UpperCase, AfterInPlace(SqueezeBlanks, In));
    EXPECT_EQ(AfterInPlace(CleanUpper, In), Expected) << "'" << In << "'";
  }
  // 120 + 1 + 70 + 1 + 64 makes 256 characters, one more than the copy holds; the one lost is a
  // trailing space, so the result is the same.
  const std::string Long = Repeat(' ', 120) + "x" + Repeat('\t', 70) + "y" + Repeat(' ', 64);
  EXPECT_EQ(AfterInPlace(CleanUpper, Long), "X Y");
}

TEST(CompareNoCase, IgnoresCaseAndPutsAPrefixFirst) {
  const struct {
    const char* a;
    const char* b;
    int result;
  } cases[] = {
      {"", "", 0},           {"trial.txt", "TRIAL.TXT", 0},
      {"Trial", "tRIAL", 0}, {"abc", "abd", -1},
      {"ABD", "abc", 1},     {"ab", "abc", -1},
      {"abc", "ab", 1},      {"", "a", -1},
      {"a", "", 1},          {"\xE9", "\xC9", 1},  // only a..z fold
      {"z", "\x80", -1},                           // bytes compare unsigned
  };
  // The result is compared as exactly -1, 0 or 1, so a plain byte difference would fail here.
  for (const auto& c : cases) {
    EXPECT_EQ(CompareNoCase(c.a, c.b), c.result) << "'" << c.a << "' vs '" << c.b << "'";
  }
}
