/*
 * Appends to texts of a fixed capacity and trims spaces from their ends. Texts filled close to
 * capacity make an append cross the limit, and the surplus is expected to be dropped while the
 * front stays. The trim table runs both routines on separate copies of one input.
 */
#include <gtest/gtest.h>

#include "core/textutil/misc_unit.h"
#include "core/textutil/text_test_helpers.h"

TEST(AppendStr, CutsAt255Characters) {
  ShortStr<255> S(Repeat('a', 250));
  // 250 + 10 would make 260 characters, so only "01234" still fits.
  AppendStr(S, "0123456789");
  ASSERT_EQ(S.Len, 255);
  EXPECT_EQ(S.Str(), Repeat('a', 250) + "01234");
}

TEST(AppendStr, CutsAtASmallerCapacity) {
  ShortStr<5> S("abc");
  AppendStr(S, "defgh");
  EXPECT_EQ(S.Str(), "abcde");
  AppendStr(S, "x");
  EXPECT_EQ(S.Str(), "abcde");
}

TEST(AppendStr, AppendsATextToItself) {
  ShortStr<255> S("e4 ");
  // The source lies inside the text being extended, so characters added by the call must not be
  // read as source.
  AppendStr(S, S.View());
  EXPECT_EQ(S.Str(), "e4 e4 ");
  AppendStr(S, "");
  EXPECT_EQ(S.Str(), "e4 e4 ");
}

TEST(AppendChar, FullTextIsLeftUnchanged) {
  ShortStr<255> S(Repeat('a', 254));
  AppendChar(S, 'b');
  EXPECT_EQ(S.Str(), Repeat('a', 254) + "b");
  AppendChar(S, 'c');
  EXPECT_EQ(S.Str(), Repeat('a', 254) + "b");

  ShortStr<3> Small("ab");
  AppendChar(Small, 'c');
  AppendChar(Small, 'd');
  EXPECT_EQ(Small.Str(), "abc");
}

TEST(Trim, SpacesGoTabsStay) {
  const struct {
    const char* in;
    const char* left;
    const char* right;
  } cases[] = {
      {"", "", ""},
      {"   ", "", ""},
      {"  a b  ", "a b  ", "  a b"},
      {"\t a \t", "\t a \t", "\t a \t"},
      {" \ta", "\ta", " \ta"},
      {"a\t ", "a\t ", "a\t"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AfterInPlace(TrimLeft, c.in), c.left) << "'" << c.in << "'";
    EXPECT_EQ(AfterInPlace(TrimRight, c.in), c.right) << "'" << c.in << "'";
  }
}
