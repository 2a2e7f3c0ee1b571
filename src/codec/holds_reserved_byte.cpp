#include "codec/holds_reserved_byte.h"

#include <cstring>

#include "dictionary/move_table.h"
#include "codec/byte_blocks.h"

namespace {

void FillReservedTable(ReservedTableRec& R, const ByteSet& Reserved) {
  R.Set = Reserved;
  for (size_t B = 0; B < 256; ++B) R.Table[B] = Reserved[B] ? 1 : 0;
  R.MoveAlphabetFree = true;
  for (const char C : std::string_view(MoveAlphabet)) {
    if (R.Table[uint8_t(C)] != 0) R.MoveAlphabetFree = false;
  }
  R.PrintableFree = true;
  for (size_t B = 32; B < 128; ++B) {
    if (R.Table[B] != 0) R.PrintableFree = false;
  }
}

bool AnyInTable(const std::array<uint8_t, 256>& Table, const char* S, int Len) {
  unsigned Found = 0;
  int I = 0;
  for (; I + 4 <= Len; I += 4) {
    Found |= Table[uint8_t(S[I])] | Table[uint8_t(S[I + 1])] | Table[uint8_t(S[I + 2])] |
             Table[uint8_t(S[I + 3])];
  }
  for (; I < Len; ++I) Found |= Table[uint8_t(S[I])];
  return Found != 0;
}

}  // namespace

const ReservedTableRec& ReservedTableFor(const ByteSet& Reserved) {
  // One cache per thread: packers on several threads each keep their own two sets.
  thread_local ReservedTableRec Kept[2];
  thread_local int Filled = 0;
  thread_local int Next = 0;
  for (int K = 0; K < Filled; ++K) {
    if (std::memcmp(&Kept[K].Set, &Reserved, sizeof Reserved) == 0) return Kept[K];
  }
  ReservedTableRec& R = Kept[Next];
  Next = 1 - Next;
  if (Filled < 2) ++Filled;
  FillReservedTable(R, Reserved);
  return R;
}

// When only control and high bytes are reserved, eight bytes are passed at once while all of
// them lie from 32 to 127.
bool HoldsReservedByte(const char* S, int Len, const ReservedTableRec& R) {
  int I = 0;
  if (R.PrintableFree) {
    using byte_blocks::Highs, byte_blocks::Ones;
    for (; I + 8 <= Len; I += 8) {
      const uint64_t Block = byte_blocks::LoadLittle(S + I);
      if ((((Block - Ones * 32) & ~Block) | Block) & Highs) break;
    }
  }
  return AnyInTable(R.Table, S + I, Len - I);
}
