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
      while (H.Slot[S].Key != 0) S = (S + 1) & (MoveHashRec::Slots - 1);
      MoveSlotRec& Slot = H.Slot[S];
      Slot.Key = Key;
      Slot.Row = int16_t(I);
      if (E.Page == 0) {
        Slot.Code[0] = char(E.Low);
        Slot.CodeLen = 1;
      } else {
        Slot.Code[0] = char(E.Page);
        Slot.Code[1] = char(E.Low);
        Slot.CodeLen = 2;
      }
    }
  }
  for (int I = 1; I <= MoveTableSize; ++I) H.Rows[I] = MoveRow(I);
  return H;
}

}  // namespace

// The move table is constant data, ready before any initialiser runs.
const MoveHashRec MoveHash = BuildMoveHash();
