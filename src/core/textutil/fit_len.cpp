// Setting a text to an exact length: cut, or filled up.
#include <cstring>

#include "core/textutil/misc_unit.h"
#include "core/textutil/text_bounds.h"

// Growing a text here exposes whatever bytes lie past its old length, so FitLenWith fills them
// first.
void SetStrLen(StrRef S, int Len) {
  const int Limit = TextLimit(S);
  *S.Len = uint8_t(Len < 0 ? 0 : (Len > Limit ? Limit : Len));
}

void FitLenWith(StrRef S, int16_t Len, char Fill) {
  const int Limit = TextLimit(S);
  const int Want = Len < 0 ? 0 : (Len > Limit ? Limit : Len);
  const int Have = TextLen(S);
  // From 2 characters to 5, the fill covers Ch[2] to Ch[4].
  if (Want > Have) std::memset(S.Ch + Have, Fill, size_t(Want - Have));
  SetStrLen(S, Want);
}

void FitLen(StrRef S, int16_t Len) { FitLenWith(S, Len, ' '); }
