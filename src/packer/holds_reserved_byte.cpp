#include "packer/holds_reserved_byte.h"

#include <array>
#include <cstdint>

namespace {

// A byte table is read faster than a bit set. A run tests against the same two sets again
// and again, so a table is made only when the set differs from both kept.
struct ReservedTableRec {
  ByteSet Set;
  std::array<uint8_t, 256> Table;
};

const std::array<uint8_t, 256>& ReservedTableFor(const ByteSet& Reserved) {
  static ReservedTableRec Kept[2];
  static int Filled = 0;
  static int Next = 0;
  for (int K = 0; K < Filled; ++K) {
    if (Kept[K].Set == Reserved) return Kept[K].Table;
  }
  ReservedTableRec& R = Kept[Next];
  Next = 1 - Next;
  if (Filled < 2) ++Filled;
  R.Set = Reserved;
  for (size_t B = 0; B < 256; ++B) R.Table[B] = Reserved[B] ? 1 : 0;
  return R.Table;
}

}  // namespace

bool HoldsReservedByte(const char* S, int Len, const ByteSet& Reserved) {
  const std::array<uint8_t, 256>& Table = ReservedTableFor(Reserved);
  unsigned Found = 0;
  int I = 0;
  for (; I + 4 <= Len; I += 4) {
    Found |= Table[uint8_t(S[I])] | Table[uint8_t(S[I + 1])] | Table[uint8_t(S[I + 2])] |
             Table[uint8_t(S[I + 3])];
  }
  for (; I < Len; ++I) Found |= Table[uint8_t(S[I])];
  return Found != 0;
}
