/*
 * Replaces the leftmost occurrence inside a NUL-terminated buffer of given capacity. Growing
 * replacements need a second buffer, Spare, and end with the result in both; others do without it.
 * A refusal returns false like a missing occurrence, and only the optional overflow flag tells
 * them apart. Each test fills the buffers with a known pattern, so that stray writes show.
 */
#include "core/textutil/replace_in_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/in_process.h"

namespace {
// The capacity counts the NUL, so a text may have at most 23 characters.
constexpr size_t kCap = 24;

struct Buffers {
  char Buf[kCap + 8];  // a guard past the capacity shows writes beyond it
  char Spare[kCap + 8];
};

// strcpy checks no length, so Text and its NUL must fit in kCap bytes, or the guard would be
// overwritten before the call under test.
void Fill(Buffers& B, const char* Text) {
  std::memset(B.Buf, '#', sizeof B.Buf);
  std::memset(B.Spare, '#', sizeof B.Spare);
  std::strcpy(B.Buf, Text);
}

// Both arrays have the same size, so one index walks both guards.
bool GuardsIntact(const Buffers& B) {
  for (size_t I = kCap; I < sizeof B.Buf; ++I) {
    if (B.Buf[I] != '#' || B.Spare[I] != '#') return false;
  }
  return true;
}
}  // namespace

TEST(ReplaceInBuffer, ReplacesTheLeftmostOccurrence) {
  const struct {
    const char* newText;
    const char* old;
    const char* in;
    bool result;
    const char* out;
  } cases[] = {
      {"x", "q", "abc", false, "abc"},     // absent
      {"x", "", "abc", false, "abc"},      // empty Old
      {"x", "abcd", "abc", false, "abc"},  // Old longer than the text
      {"x", "a", "", false, ""},
      {"", "b", "abc", true, "ac"},  // removal closes up
      {"", "abc", "abc", true, ""},
      {"XY", "bc", "abcd", true, "aXYd"},  // same length
      {"^", "]", "[a][b]", true, "[a^[b]"},
      {"<>", "a", "abc", true, "<>bc"},    // at the start
      {"<>", "c", "abc", true, "ab<>"},    // at the end
      {"NEW", "abc", "abc", true, "NEW"},  // exactly Old becomes exactly New
      {"]\r\n[", "] [", "[a] [b] [c]", true, "[a]\r\n[b] [c]"},
      {"1", "ab", "xabyab", true, "x1yab"},
  };
  for (const auto& c : cases) {
    Buffers B;
    Fill(B, c.in);
    // Starting from true shows that the call itself clears the flag, whether or not it finds Old.
    bool Overflow = true;
    EXPECT_EQ(ReplaceInBuffer(c.newText, c.old, B.Buf, B.Spare, kCap, &Overflow), c.result) << c.in;
    EXPECT_STREQ(B.Buf, c.out) << c.in;
    EXPECT_FALSE(Overflow) << c.in;
    EXPECT_TRUE(GuardsIntact(B)) << c.in;
  }
}

TEST(ReplaceInBuffer, SecondCallReplacesTheNextOccurrence) {
  Buffers B;
  Fill(B, "a.b.c");
  EXPECT_TRUE(ReplaceInBuffer("--", ".", B.Buf, B.Spare, kCap));
  EXPECT_TRUE(ReplaceInBuffer("--", ".", B.Buf, B.Spare, kCap));
  // "--" holds no dot, so after two calls there is nothing left to find.
  EXPECT_FALSE(ReplaceInBuffer("--", ".", B.Buf, B.Spare, kCap));
  EXPECT_STREQ(B.Buf, "a--b--c");
}

TEST(ReplaceInBuffer, GrowingReplacementLeavesTheResultInBoth) {
  Buffers B;
  Fill(B, "e4 e5");
  EXPECT_TRUE(ReplaceInBuffer("Nf3 Nc6", "e5", B.Buf, B.Spare, kCap));
  EXPECT_STREQ(B.Buf, "e4 Nf3 Nc6");
  EXPECT_STREQ(B.Spare, "e4 Nf3 Nc6");
}

TEST(ReplaceInBuffer, ShrinkingReplacementNeverTouchesSpare) {
  Buffers B;
  Fill(B, "abcabc");
  EXPECT_TRUE(ReplaceInBuffer("x", "bc", B.Buf, B.Spare, kCap));
  EXPECT_STREQ(B.Buf, "axabc");
  // Fill left '#' here, so a copy of the text into Spare would show.
  EXPECT_EQ(B.Spare[0], '#');
  // No Spare is needed when the text does not grow.
  EXPECT_TRUE(ReplaceInBuffer("y", "x", B.Buf, nullptr, kCap));
  EXPECT_STREQ(B.Buf, "ayabc");
}

TEST(ReplaceInBuffer, ReplacementThatWouldNotFitIsRefused) {
  Buffers B;
  const std::string Text(kCap - 3, 'a');  // room for two more characters and the NUL
  Fill(B, Text.c_str());
  bool Overflow = false;
  // 21 - 1 + 3 makes 23 characters, which with the NUL fill the capacity exactly.
  EXPECT_TRUE(ReplaceInBuffer("bbb", "a", B.Buf, B.Spare, kCap, &Overflow));
  EXPECT_FALSE(Overflow);
  EXPECT_EQ(std::strlen(B.Buf), kCap - 1);  // the NUL in the last byte

  const std::string Before = B.Buf;
  // Six bytes take in the NUL, so Spare holds a text that can be compared after the refusal.
  std::memcpy(B.Spare, "spare", 6);
  // One character more would make 24 and leave no room for the NUL, so both buffers must stay as
  // they were.
  EXPECT_FALSE(ReplaceInBuffer("cc", "a", B.Buf, B.Spare, kCap, &Overflow));
  EXPECT_TRUE(Overflow);
  EXPECT_EQ(std::string(B.Buf), Before);
  EXPECT_STREQ(B.Spare, "spare");
  EXPECT_FALSE(ReplaceInBuffer("cc", "a", B.Buf, B.Spare, kCap));  // no flag given
  EXPECT_EQ(std::string(B.Buf), Before);
  EXPECT_TRUE(GuardsIntact(B));

  // "No occurrence" clears a flag left set.
  EXPECT_FALSE(ReplaceInBuffer("cc", "z", B.Buf, B.Spare, kCap, &Overflow));
  EXPECT_FALSE(Overflow);
}

TEST(ReplaceInBuffer, TextWithoutTerminatorInsideTheCapacityIsRefused) {
  Buffers B;
  std::memset(B.Buf, 'a', sizeof B.Buf);
  // The NUL stands in the last guard byte, past kCap, so the text does end inside the array but
  // not inside the stated capacity.
  B.Buf[sizeof B.Buf - 1] = '\0';
  bool Overflow = false;
  // Old and New have the same length, so the refusal cannot come from growth.
  EXPECT_FALSE(ReplaceInBuffer("b", "a", B.Buf, B.Spare, kCap, &Overflow));
  EXPECT_TRUE(Overflow);
  EXPECT_EQ(B.Buf[0], 'a');
}

TEST(ReplaceInBuffer, GrowingReplacementWithoutSpareIsRefused) {
  char Buf[kCap] = "abc";
  bool Overflow = false;
  // The result would have five characters and fit easily; only the missing Spare stands in the
  // way.
  EXPECT_FALSE(ReplaceInBuffer("xyz", "b", Buf, nullptr, kCap, &Overflow));
  EXPECT_TRUE(Overflow);
  EXPECT_STREQ(Buf, "abc");
}
