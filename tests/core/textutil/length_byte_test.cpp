#include <gtest/gtest.h>

#include <cstring>

#include "core/textutil/misc_unit.h"

namespace {
// A text read from a damaged settings file may carry a length byte beyond its capacity; the
// bytes behind it belong to the next field.
struct DamagedText {
  ShortStr<5> S;
  char Next[250];
};

DamagedText Damaged(const char* Chars) {
  DamagedText D;
  std::memcpy(D.S.Ch, Chars, 5);
  std::memset(D.Next, '#', sizeof D.Next);
  D.S.Len = 200;
  return D;
}

bool NextUntouched(const DamagedText& D) {
  for (char C : D.Next) {
    if (C != '#') return false;
  }
  return true;
}
}  // namespace

TEST(LengthByte, BeyondTheCapacityNeverReachesTheNextField) {
  const struct {
    const char* name;
    void (*change)(StrRef);
    const char* chars;
    const char* after;
  } cases[] = {
      {"AppendChar", [](StrRef S) { AppendChar(S, 'x'); }, "abcde", "abcde"},
      {"AppendStr", [](StrRef S) { AppendStr(S, "xyz"); }, "abcde", "abcde"},
      {"UpperCase", [](StrRef S) { UpperCase(S); }, "abcde", "ABCDE"},
      {"CleanBlanks", [](StrRef S) { CleanBlanks(S); }, "a  b ", "a b"},
      {"CleanUpper", [](StrRef S) { CleanUpper(S); }, "a\t\tb ", "A B"},
      {"TrimRight", [](StrRef S) { TrimRight(S); }, "ab   ", "ab"},
      {"TrimLeft", [](StrRef S) { TrimLeft(S); }, "  abc", "abc"},
      {"ReplaceFirst", [](StrRef S) { ReplaceFirst("XYZ", "c", S); }, "abcde", "abXYZ"},
      {"FitLen", [](StrRef S) { FitLen(S, 100); }, "abcde", "abcde"},
  };
  for (const auto& c : cases) {
    DamagedText D = Damaged(c.chars);
    c.change(D.S);
    EXPECT_TRUE(NextUntouched(D)) << c.name;
    // Routines that keep the length keep the byte too: only the capacity counts.
    EXPECT_EQ(std::string(D.S.Ch, D.S.Len < 5 ? D.S.Len : 5), c.after) << c.name;
  }
}
