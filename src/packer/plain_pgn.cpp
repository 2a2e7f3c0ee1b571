#include "packer/plain_pgn.h"

#include <cstdint>

namespace {
// Bytes looked at between two checks for an early end: the loop inside has no branch, so
// that the compiler runs it in vector registers.
constexpr size_t Stretch = 4096;
}  // namespace

// A tab, or two blanks or two points one after the other. Such text is rare enough in a file
// of plain games that the command line's reader can take the chunk that holds it.
bool PlainPgn(std::string_view Text) {
  const auto* S = reinterpret_cast<const uint8_t*>(Text.data());
  const size_t Len = Text.size();
  if (Len == 0) return true;
  for (size_t From = 0; From < Len - 1; From += Stretch) {
    const size_t To = From + Stretch < Len - 1 ? From + Stretch : Len - 1;
    uint8_t Found = 0;
    for (size_t I = From; I < To; ++I) {
      const uint8_t A = S[I], B = S[I + 1];
      Found |= uint8_t((A == '\t') | ((A == ' ') & (B == ' ')) | ((A == '.') & (B == '.')));
    }
    if (Found) return false;
  }
  return S[Len - 1] != '\t';
}
