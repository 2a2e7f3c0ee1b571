#include "core/codec/blank_move_numbers.h"

#include <cstdint>
#include <cstring>

int BlankMoveNumbers(StrRef Line, const ByteSet& Reserved) {
  char* S = Line.Ch;
  const int Len = *Line.Len;
  for (int I = 0; I < Len; ++I) {
    const uint8_t B = uint8_t(S[I]);
    if (Reserved[B]) return I + 1;
    if (B != '.') continue;
    S[I] = ' ';
    for (int J = I - 1; J >= 0 && S[J] >= '0' && S[J] <= '9'; --J) S[J] = ' ';
  }
  return 0;
}

// Builds the cleaned result directly: a blanked number leaves nothing behind, and a blank is
// kept only between two words. The digits before a "." are the last characters kept, since
// nothing is dropped between them.
bool StripMoveNumbers(StrRef Line, const ByteSet& Reserved) {
  char Out[256];
  int W = 0;
  const char* S = Line.Ch;
  const int Len = *Line.Len;
  for (int I = 0; I < Len; ++I) {
    const char C = S[I];
    if (Reserved[uint8_t(C)]) return false;
    if (C == '.') {
      while (W > 0 && Out[W - 1] >= '0' && Out[W - 1] <= '9') --W;
      if (W > 0 && Out[W - 1] != ' ') Out[W++] = ' ';
    } else if (C != ' ' || (W > 0 && Out[W - 1] != ' ')) {
      Out[W++] = C;
    }
  }
  if (W > 0 && Out[W - 1] == ' ') --W;
  std::memcpy(Line.Ch, Out, size_t(W));
  *Line.Len = uint8_t(W);
  return true;
}
