// Appending to a short text: only the characters appended cost anything.
#include <cstring>

#include "core/textutil/misc_unit.h"
#include "core/textutil/text_bounds.h"

void AppendStr(StrRef Dst, std::string_view Src) {
  const int Len = TextLen(Dst);
  const size_t Room = size_t(TextLimit(Dst) - Len);
  const size_t N = Src.size() < Room ? Src.size() : Room;
  // Src may be Dst itself; its characters lie before the ones written.
  std::memmove(Dst.Ch + Len, Src.data(), N);
  *Dst.Len = uint8_t(Len + N);
}

void AppendChar(StrRef S, char Ch) {
  const int Len = TextLen(S);
  if (Len >= TextLimit(S)) return;
  S.Ch[Len] = Ch;
  *S.Len = uint8_t(Len + 1);
}
