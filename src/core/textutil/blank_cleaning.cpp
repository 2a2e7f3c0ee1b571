// Bringing a text into clean form. Every PGN line read passes here, so the test is one pass
// and the squeeze works in place, moving characters only after its first change.
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/textutil/misc_unit.h"
#include "core/textutil/text_bounds.h"

namespace {
// Byte I of the result is character I of the block, whatever the machine.
uint64_t LittleEndian(uint64_t Block) {
  if constexpr (std::endian::native == std::endian::big) {
    uint64_t Swapped = 0;
    for (int I = 0; I < 8; ++I) Swapped |= ((Block >> (8 * I)) & 0xFF) << (8 * (7 - I));
    return Swapped;
  }
  return Block;
}

constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;

// 0x80 in each byte of Block that equals the byte Of, 0 in every other byte; exact, so that
// neighbouring bytes can be compared.
uint64_t BytesEqual(uint64_t Block, uint64_t Of) {
  const uint64_t X = Block ^ Of;
  return ~(((X & kLow7) + kLow7) | X | kLow7);
}
}  // namespace

bool IsBlankClean(std::string_view S) {
  S = AsShortText(S);
  if (S.empty()) return true;
  if (S.front() == ' ' || S.back() == ' ') return false;
  // Eight characters at a time: a tab anywhere, or a space right after a space, is not clean.
  constexpr uint64_t Tabs = 0x0909090909090909ull, Spaces = 0x2020202020202020ull;
  uint64_t Carry = 0;  // 0x80 when the character before the block is a space
  size_t I = 0;
  for (; I + 8 <= S.size(); I += 8) {
    uint64_t Block;
    std::memcpy(&Block, S.data() + I, 8);
    Block = LittleEndian(Block);
    const uint64_t Space = BytesEqual(Block, Spaces);
    if (BytesEqual(Block, Tabs) | (Space & ((Space << 8) | Carry))) return false;
    Carry = Space >> 56;
  }
  bool PrevSpace = Carry != 0;
  for (; I < S.size(); ++I) {
    if (S[I] == '\t' || (S[I] == ' ' && PrevSpace)) return false;
    PrevSpace = S[I] == ' ';
  }
  return true;
}

void SqueezeBlanks(StrRef S) {
  const int Len = TextLen(S);
  if (Len == 0) return;
  bool PrevBlank = true;  // set at the start, so that leading blanks are dropped
  bool Compacting = false;
  int Write = 0;
  for (int Read = 0; Read < Len; ++Read) {
    char C = S.Ch[Read];
    if (C == '\t') {
      C = ' ';
      Compacting = true;
    }
    if (C == ' ' && PrevBlank) {
      Compacting = true;
      continue;
    }
    if (Compacting) S.Ch[Write] = C;
    ++Write;
    PrevBlank = C == ' ';
  }
  if (!Compacting && !PrevBlank) return;
  if (Write > 0 && S.Ch[Write - 1] == ' ') --Write;  // a single trailing blank
  *S.Len = uint8_t(Write);
}

void CleanBlanks(StrRef S) {
  if (!IsBlankClean(TextView(S))) SqueezeBlanks(S);
}
