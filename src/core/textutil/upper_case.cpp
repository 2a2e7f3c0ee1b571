// Case folding knows only the 26 letters a..z; every other byte keeps its value.
#include "core/textutil/misc_unit.h"
#include "core/textutil/text_bounds.h"

namespace {
unsigned char Upper(char C) {
  const unsigned char U = static_cast<unsigned char>(C);
  // The difference is 32: 'q' (113) becomes 'Q' (81).
  return (U >= 'a' && U <= 'z') ? static_cast<unsigned char>(U - ('a' - 'A')) : U;
}
}  // namespace

void UpperCase(StrRef S) {
  const int Len = TextLen(S);
  for (int I = 0; I < Len; ++I) S.Ch[I] = static_cast<char>(Upper(S.Ch[I]));
}

int16_t CompareNoCase(std::string_view A, std::string_view B) {
  A = AsShortText(A);
  B = AsShortText(B);
  const size_t N = A.size() < B.size() ? A.size() : B.size();
  for (size_t I = 0; I < N; ++I) {
    // Compared as unsigned values, so bytes above 127 sort after ASCII, and '_' (95) after every
    // letter.
    const unsigned char X = Upper(A[I]), Y = Upper(B[I]);
    if (X != Y) return X < Y ? -1 : 1;
  }
  // Equal over the shorter length: the shorter text sorts first, "ab" before "ABC".
  if (A.size() == B.size()) return 0;
  return A.size() < B.size() ? -1 : 1;
}
