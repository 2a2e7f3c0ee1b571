/*
 * Checks that blank cleaning leaves words joined by single spaces and that IsBlankClean recognises
 * exactly that form. Small tables pin down single cases, and position and length sweeps cover
 * texts up to 255 characters. Generated texts are then compared with a slow reference, which ties
 * the cleaner, the check and the reference together.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/textutil/misc_unit.h"
#include "core/textutil/text_test_helpers.h"

namespace {
// The clean form written the slow way: the words of In joined by single spaces.
std::string CleanFormOf(std::string_view In) {
  std::string Out, Word;
  for (char C : In) {
    if (C == ' ' || C == '\t') {
      // A blank after another blank finds Word empty and adds nothing, so runs collapse and no
      // leading space appears.
      if (!Word.empty()) Out += (Out.empty() ? "" : " ") + Word;
      Word.clear();
    } else {
      Word += C;
    }
  }
  // The last word may have no blank after it, so it is added here.
  if (!Word.empty()) Out += (Out.empty() ? "" : " ") + Word;
  return Out;
}

// Texts of words, spaces and tabs in every arrangement the generator finds.
std::vector<std::string> MixedBlankTexts() {
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 Gen(2846);
  // The space stands twice, so that half of the picks are blanks and runs of them are common.
  const char Alphabet[] = {'a', 'B', ' ', ' ', '\t', '\xE9'};
  std::vector<std::string> Texts;
  for (int I = 0; I < 4000; ++I) {
    // The first 2000 texts have 0 to 39 characters and the rest 0 to 255, which still fits the
    // ShortStr<255> that AfterInPlace copies into.
    std::string T(I < 2000 ? Gen() % 40 : Gen() % 256, ' ');
    for (char& C : T) C = Alphabet[Gen() % sizeof Alphabet];
    Texts.push_back(T);
  }
  return Texts;
}
}  // namespace

TEST(IsBlankClean, LeadingTrailingDoubleAndTabBlanksAreNotClean) {
  const struct {
    const char* s;
    bool clean;
  } cases[] = {
      {"", true},        {"a", true},       {"e4 e5", true},     {"[Event \"x y\"]", true},
      {" ", false},      {"\t", false},     {" a", false},       {"a ", false},
      {"a\t", false},    {"\ta", false},    {"a\tb", false},     {"a  b", false},
      {"a b  c", false}, {"a b c ", false}, {"a b\tc d", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsBlankClean(c.s), c.clean) << "'" << c.s << "'";
}

TEST(IsBlankClean, FindsATabOrADoubleSpaceAtEveryPosition) {
  for (size_t Len : {2u, 7u, 8u, 9u, 15u, 16u, 17u, 64u, 254u, 255u}) {
    std::string Clean(Len, 'a');
    // I + 1 < Len keeps the last character a letter; for length 9 the spaces go to 2 and 5 but not
    // to 8.
    for (size_t I = 2; I + 1 < Len; I += 3) Clean[I] = ' ';  // single spaces between words
    ASSERT_TRUE(IsBlankClean(Clean)) << Clean;
    for (size_t P = 0; P < Len; ++P) {
      std::string T = Clean;
      T[P] = '\t';
      EXPECT_FALSE(IsBlankClean(T)) << "tab at " << P << " of " << Len;
      // The pair stays off both ends, so that only the double space can make the text unclean, not
      // a leading or trailing blank.
      if (P >= 1 && P + 2 < Len) {
        T = Clean;
        T[P] = T[P + 1] = ' ';
        EXPECT_FALSE(IsBlankClean(T)) << "two spaces at " << P << " of " << Len;
      }
    }
  }
}

TEST(SqueezeBlanks, TabsAndRunsBecomeOneSpace) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"e4", "e4"},
      {"e4 e5", "e4 e5"},
      {"e4\te5", "e4 e5"},
      {"e4\t e5", "e4 e5"},
      {"e4 \t e5", "e4 e5"},
      {"e4\t", "e4"},
      {"e4 ", "e4"},
      {"e4  ", "e4"},
      {"  e4", "e4"},
      {"\t\te4  e5\t \tNf3 ", "e4 e5 Nf3"},
      {"1. e4  e5 2. Nf3", "1. e4 e5 2. Nf3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AfterInPlace(SqueezeBlanks, c.in), c.out) << "'" << c.in << "'";
    EXPECT_EQ(AfterInPlace(CleanBlanks, c.in), c.out) << "'" << c.in << "'";
  }
}

TEST(SqueezeBlanks, AllBlankTextOfAnyLengthBecomesEmpty) {
  for (size_t N = 1; N <= 255; ++N) {
    EXPECT_EQ(AfterInPlace(SqueezeBlanks, Repeat(' ', N)), "") << N << " spaces";
    EXPECT_EQ(AfterInPlace(SqueezeBlanks, Repeat('\t', N)), "") << N << " tabs";
    std::string Mixed(N, ' ');
    for (size_t I = 0; I < N; I += 3) Mixed[I] = '\t';
    EXPECT_EQ(AfterInPlace(CleanBlanks, Mixed), "") << N << " mixed blanks";
  }
}

TEST(SqueezeBlanks, FullLengthTextKeepsItsLastWord) {
  // 100 + 2 + 153 fills all 255 places; the two tabs become one space, which leaves 254.
  std::string In = Repeat('a', 100) + "\t\t" + Repeat('b', 153);
  ASSERT_EQ(In.size(), 255u);
  EXPECT_EQ(AfterInPlace(SqueezeBlanks, In), Repeat('a', 100) + " " + Repeat('b', 153));
}

TEST(CleanBlanks, GivesTheCleanFormOfEveryMixOfBlanks) {
  for (const std::string& In : MixedBlankTexts()) {
    const std::string Out = AfterInPlace(CleanBlanks, In);
    EXPECT_EQ(Out, CleanFormOf(In)) << "'" << In << "'";
    EXPECT_TRUE(IsBlankClean(Out)) << "'" << In << "'";
    // A text counts as clean exactly when cleaning does not change it.
    EXPECT_EQ(IsBlankClean(In), In == Out) << "'" << In << "'";
  }
}

TEST(CleanBlanks, WorksWithinASmallCapacity) {
  ShortStr<6> S(" a\tb  c");  // kept: " a\tb  "
  CleanBlanks(S);
  EXPECT_EQ(S.Str(), "a b");
}
