/*
 * Picks words by number from texts separated by spaces and tabs, and counts them. Words count from
 * 1, and a number outside the range gives an empty text. Blanks at either end and runs between
 * words make no empty words.
 */
#include <gtest/gtest.h>

#include "core/textutil/misc_unit.h"
#include "core/textutil/text_test_helpers.h"

TEST(GetWord, FindsWordsSeparatedByAnyRunOfBlanks) {
  const struct {
    const char* s;
    int n;
    const char* word;
  } cases[] = {
      {"p trial.txt", 1, "p"},
      {"p trial.txt", 2, "trial.txt"},  // the last word runs to the end
      {"p trial.txt", 3, ""},
      {"p trial.txt", 0, ""},
      {"p trial.txt", -1, ""},
      {"  one\ttwo  \t three ", 1, "one"},
      {"  one\ttwo  \t three ", 2, "two"},
      {"  one\ttwo  \t three ", 3, "three"},
      {"  one\ttwo  \t three ", 4, ""},
      {"", 1, ""},
      {" \t ", 1, ""},
      {"single", 1, "single"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetWord(c.s, int16_t(c.n)).Str(), c.word) << "'" << c.s << "' word " << c.n;
  }
}

TEST(GetWord, LeavesTheTextAsItWas) {
  ShortStr<255> S("\t1  u\t");
  // S is passed itself, not a copy, so the comparison below would show a change made while
  // searching.
  EXPECT_EQ(GetWord(S, 2).Str(), "u");
  EXPECT_EQ(WordCount(S), 2);
  EXPECT_EQ(S.Str(), "\t1  u\t");
}

TEST(GetWord, FindsTheLastWordOfAFullText) {
  // 200 + 1 + 54 fills all 255 places, so the second word ends at the last one with no blank after
  // it.
  const std::string S = Repeat('a', 200) + " " + Repeat('b', 54);
  EXPECT_EQ(GetWord(S, 2).Str(), Repeat('b', 54));
  EXPECT_EQ(GetWord(Repeat('c', 255), 1).Str(), Repeat('c', 255));
}

TEST(WordCount, CountsBlankSeparatedWords) {
  const struct {
    const char* s;
    int count;
  } cases[] = {
      {"", 0},       {"   ", 0}, {"\t \t", 0},        {"word", 1},
      {" word ", 1}, {"1 p", 2}, {"a\tb  c \t d", 4},
  };
  for (const auto& c : cases) EXPECT_EQ(WordCount(c.s), c.count) << "'" << c.s << "'";
}
