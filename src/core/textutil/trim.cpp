// Trimming spaces (not tabs) from the ends of a short text.
#include <cstring>

#include "core/textutil/misc_unit.h"
#include "core/textutil/text_bounds.h"

void TrimLeft(StrRef S) {
  const int Len = TextLen(S);
  int First = 0;
  while (First < Len && S.Ch[First] == ' ') ++First;
  if (First == 0) return;
  std::memmove(S.Ch, S.Ch + First, size_t(Len - First));
  *S.Len = uint8_t(Len - First);
}

void TrimRight(StrRef S) {
  int Len = TextLen(S);
  while (Len > 0 && S.Ch[Len - 1] == ' ') --Len;
  *S.Len = uint8_t(Len);
}
