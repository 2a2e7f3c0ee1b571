#include "codec/quick_find_move.h"

#include <cstring>

namespace {

// The moves with one-byte codes, the commonest, go in first, so that they take the slots
// their keys point at and are found with the first look.
MoveHashRec BuildMoveHash() {
  static_assert(MoveHashRec::Slots >= 2 * MoveTableSize);
  MoveHashRec H{};
  for (int Page = 0; Page <= 3; ++Page) {
    for (int I = 1; I <= MoveTableSize; ++I) {
      const MoveEntry& E = MoveRow(I);
      if (E.Page != Page) continue;
      const uint64_t Key = MoveWordKey(E.Token, std::strlen(E.Token));
      size_t S = MoveHashSlot(Key);
      while (H.Key[S] != 0) S = (S + 1) & (MoveHashRec::Slots - 1);
      H.Key[S] = Key;
      H.Row[S] = int16_t(I);
    }
  }
  for (int I = 1; I <= MoveTableSize; ++I) {
    const MoveEntry& E = MoveRow(I);
    H.Rows[I] = E;
    if (E.Page == 0) {
      H.Code[I][0] = char(E.Low);
      H.CodeLen[I] = 1;
    } else if (E.Page <= 3) {
      H.Code[I][0] = char(E.Page);
      H.Code[I][1] = char(E.Low);
      H.CodeLen[I] = 2;
    }
  }
  return H;
}

}  // namespace

// The move table is constant data, ready before any initialiser runs.
const MoveHashRec MoveHash = BuildMoveHash();
