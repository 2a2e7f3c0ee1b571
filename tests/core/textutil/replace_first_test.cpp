/*
 * Replaces the leftmost occurrence of one text by another inside a bounded text, and squeezes runs
 * of spaces. The result tells whether a replacement was made, and growth past the capacity drops
 * characters from the end. One case is refused: a full text where New begins with Old, which gives
 * false and a message in place of the text.
 */
#include <gtest/gtest.h>

#include "core/textutil/misc_unit.h"
#include "core/textutil/text_test_helpers.h"

namespace {
struct Replaced {
  bool result;
  std::string text;
};
// In is copied into a text of capacity 255, so each call starts afresh and the caller's text stays
// as it was.
Replaced Replace(std::string_view New, std::string_view Old, std::string_view In) {
  ShortStr<255> S(In);
  const bool R = ReplaceFirst(New, Old, S);
  return {R, S.Str()};
}
}  // namespace

TEST(ReplaceFirst, ReplacesOnlyTheLeftmostOccurrence) {
  const struct {
    const char* newText;
    const char* old;
    const char* in;
    bool result;
    const char* out;
  } cases[] = {
      {"x", "q", "abc", false, "abc"},     // absent
      {"x", "", "abc", false, "abc"},      // empty Old is never found
      {"x", "abcd", "abc", false, "abc"},  // Old longer than the text
      {"X", "b", "abcb", true, "aXcb"},    // one for one
      {" ", "\t", "a\tb\tc", true, "a b\tc"},
      {"", "b", "abc", true, "ac"},
      {"", "abc", "abc", true, ""},
      {"xyz", "a", "abc", true, "xyzbc"},  // at the start
      {"xyz", "c", "abc", true, "abxyz"},  // at the end
      {"NEW", "abc", "abc", true, "NEW"},  // the whole text
      {"1", "AB", "xABxAB", true, "x1xAB"},
      {"ab", "B", "aBc", true, "aabc"},  // bytes compare exactly
      {"b", "B", "abc", false, "abc"},
  };
  for (const auto& c : cases) {
    const Replaced R = Replace(c.newText, c.old, c.in);
    EXPECT_EQ(R.result, c.result) << c.in;
    EXPECT_EQ(R.text, c.out) << c.in;
  }
}

TEST(ReplaceFirst, GrowingReplacementIsCutAt255) {
  // 254 - 1 + 3 makes 256 characters, so the last c is dropped.
  const Replaced R = Replace("XYZ", "b", Repeat('a', 250) + "b" + "ccc");  // 254 characters
  EXPECT_TRUE(R.result);
  EXPECT_EQ(R.text, Repeat('a', 250) + "XYZcc");
}

TEST(ReplaceFirst, FullTextWhereNewBeginsWithOldIsAProgrammerError) {
  const std::string Full = "b" + Repeat('a', 254);
  // After such a replacement Old would be found again at the same place, so a loop that runs until
  // the result is false would not end on a full text.
  const Replaced R = Replace("bb", "b", Full);
  EXPECT_FALSE(R.result);
  EXPECT_EQ(R.text, "***programmer error***");
  // A full text may still grow when New does not begin with Old, or shrink.
  EXPECT_EQ(Replace("xb", "b", Full).text, "xb" + Repeat('a', 253));
  EXPECT_EQ(Replace("", "b", Full).text, Repeat('a', 254));
  EXPECT_EQ(Replace("c", "b", Full).text, "c" + Repeat('a', 254));
}

TEST(ReplaceFirst, StaysWithinASmallerCapacity) {
  ShortStr<6> S("abcdef");
  // "abXYdef" would need seven places, so the f is cut.
  EXPECT_TRUE(ReplaceFirst("XY", "c", S));
  EXPECT_EQ(S.Str(), "abXYde");
  // The message is held to the capacity as well, and only its first six characters remain.
  EXPECT_FALSE(ReplaceFirst("aa", "a", S));  // full at its capacity
  EXPECT_EQ(S.Str(), "***pro");
}

TEST(ReplaceFirst, NewMayBeAViewIntoTheText) {
  ShortStr<255> S("ab-");
  // New is "ab-" inside S itself, so it must be read as it was before the replacement changes
  // those characters.
  EXPECT_TRUE(ReplaceFirst(S.View(), "-", S));
  EXPECT_EQ(S.Str(), "abab-");
}

TEST(CollapseSpaces, EveryRunOfSpacesBecomesOne) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"", ""},
      {"a b", "a b"},
      {" a b ", " a b "},  // single leading and trailing spaces stay
      {"a  b", "a b"},
      {"a" + Repeat(' ', 40) + "b", "a b"},
      {"a" + Repeat(' ', 34) + "b", "a b"},
      {"a" + Repeat(' ', 33) + "b" + Repeat(' ', 7) + "c" + Repeat(' ', 3), "a b c "},
      {Repeat(' ', 255), " "},
      {"a\t\tb  \t", "a\t\tb \t"},  // tabs are not touched
  };
  for (const auto& c : cases) EXPECT_EQ(AfterInPlace(CollapseSpaces, c.in), c.out) << c.in;
  // With the x in front, 254 spaces fill the capacity of 255.
  for (size_t N = 2; N <= 254; ++N) {
    EXPECT_EQ(AfterInPlace(CollapseSpaces, "x" + Repeat(' ', N)), "x ") << N;
  }
}
