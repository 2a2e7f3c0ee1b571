// First-occurrence replacement in a short text.
#include <cstring>

#include "core/textutil/misc_unit.h"
#include "core/textutil/text_bounds.h"

bool ReplaceFirst(std::string_view New, std::string_view Old, StrRef S) {
  if (Old.empty()) return false;
  const int Limit = TextLimit(S);
  const std::string_view Text = TextView(S);
  const size_t P = Text.find(Old);
  if (P == std::string_view::npos) return false;
  if (New.size() == 1 && Old.size() == 1) {
    S.Ch[P] = New[0];
    return true;
  }
  // A full text in which New begins with Old would never change: a caller replacing until
  // nothing is found would loop for ever, so the text says so instead.
  if (int(Text.size()) >= Limit && New.size() >= Old.size() && New.starts_with(Old)) {
    static constexpr std::string_view Error = "***programmer error***";
    const size_t N = Error.size() < size_t(Limit) ? Error.size() : size_t(Limit);
    std::memcpy(S.Ch, Error.data(), N);
    *S.Len = uint8_t(N);
    return false;
  }
  // Built apart, because New may be a view into S itself.
  char Out[255];
  size_t OutLen = 0;
  auto Put = [&](std::string_view Part) {
    const size_t Room = size_t(Limit) - OutLen;
    const size_t N = Part.size() < Room ? Part.size() : Room;
    std::memcpy(Out + OutLen, Part.data(), N);
    OutLen += N;
  };
  Put(Text.substr(0, P));
  Put(New);
  Put(Text.substr(P + Old.size()));
  std::memcpy(S.Ch, Out, OutLen);
  *S.Len = uint8_t(OutLen);
  return true;
}
