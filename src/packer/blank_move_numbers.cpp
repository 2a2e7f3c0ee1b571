#include "packer/blank_move_numbers.h"

#include <cstdint>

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
