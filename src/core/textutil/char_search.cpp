// Searching and counting characters of a short text.
#include "core/textutil/misc_unit.h"
#include "core/textutil/text_bounds.h"

// Start counts from 1; a Start one past the end, as after a match on the last character, gives -1.
int16_t FindCharFrom(char Ch, int16_t Start, std::string_view S) {
  S = AsShortText(S);
  if (Start < 1 || size_t(Start) > S.size()) return -1;
  for (size_t I = size_t(Start) - 1; I < S.size(); ++I) {
    // Back to a 1-based position, at most 255.
    if (S[I] == Ch) return int16_t(I + 1);
  }
  return -1;
}

int CountChar(char Ch, std::string_view S) {
  int Count = 0;
  for (char C : AsShortText(S)) Count += C == Ch;
  return Count;
}

bool IsAllDigits(std::string_view S) {
  S = AsShortText(S);
  // Without this, an empty text would pass the loop as all digits.
  if (S.empty()) return false;
  for (char C : S) {
    if (C < '0' || C > '9') return false;
  }
  return true;
}
