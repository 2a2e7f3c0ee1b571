#include "packer/plain_pgn.h"

#include <cstdint>

#include "codec/byte_blocks.h"

namespace {
// Bytes looked at between two checks for an early end.
constexpr size_t Stretch = 4096;

// Whether the pair at S[I], S[I + 1] rules the text out.
uint8_t BadPair(uint8_t A, uint8_t B) {
  return uint8_t((A == '\t') | ((A == ' ') & (B == ' ')) | ((A == '.') & (B == '.')));
}
}  // namespace

bool PlainPgnByBytes(std::string_view Text) {
  const auto* S = reinterpret_cast<const uint8_t*>(Text.data());
  const size_t Len = Text.size();
  if (Len == 0) return true;
  for (size_t From = 0; From < Len - 1; From += Stretch) {
    const size_t To = From + Stretch < Len - 1 ? From + Stretch : Len - 1;
    uint8_t Found = 0;
    for (size_t I = From; I < To; ++I) Found |= BadPair(S[I], S[I + 1]);
    if (Found) return false;
  }
  return S[Len - 1] != '\t';
}

// Eight pairs at a time: the block at I against the block one byte on. The compiler does not
// turn the byte loop into vector code at the optimisation level the program is built with.
bool PlainPgn(std::string_view Text) {
  using byte_blocks::BytesEqual, byte_blocks::LoadLittle;
  const char* S = Text.data();
  const size_t Len = Text.size();
  if (Len == 0) return true;
  uint64_t Found = 0;
  size_t I = 0;
  for (size_t Check = Stretch; I + 9 <= Len; I += 8) {
    const uint64_t A = LoadLittle(S + I);
    const uint64_t B = LoadLittle(S + I + 1);
    Found |= BytesEqual(A, '\t') | (BytesEqual(A, ' ') & BytesEqual(B, ' ')) |
             (BytesEqual(A, '.') & BytesEqual(B, '.'));
    if (I >= Check) {
      if (Found) return false;
      Check += Stretch;
    }
  }
  if (Found) return false;
  for (; I + 1 < Len; ++I) {
    if (BadPair(uint8_t(S[I]), uint8_t(S[I + 1]))) return false;
  }
  return S[Len - 1] != '\t';
}
