#include "core/codec/quick_find_move.h"

#include <string_view>

#include "core/codec/code_order_rows.h"
#include "core/codec/ends_with_result.h"
#include "core/dictionary/code_bytes.h"
#include "core/dictionary/move_code_order.h"

namespace {

// The moves with one-byte codes, the commonest, go in first, so that they take the slots
// their keys point at and are found with the first look.
constexpr MoveHashRec BuildMoveHash() {
  static_assert(MoveHashRec::Slots >= 2 * MoveTableSize);
  constexpr auto Rows = CodeOrderRows(MoveCodeOrder);
  MoveHashRec H{};
  for (int Page = 0; Page <= 3; ++Page) {
    for (int K = 1; K <= MoveTableSize; ++K) {
      const TokenCode Code = CodeNumber(K, MoveLowBytes);
      if (Code.Page != Page) continue;
      const std::string_view Token = MoveCodeOrder[K - 1];
      const uint64_t Key = MoveWordKey(Token.data(), Token.size());
      size_t S = MoveHashSlot(Key);
      while (H.Slot[S].Key != 0) S = (S + 1) & (MoveHashRec::Slots - 1);
      MoveSlotRec& Slot = H.Slot[S];
      Slot.Key = Key;
      Slot.Row = Rows[size_t(K - 1)];
      Slot.Result = IsResult(Token);
      SetWrittenCode(Slot, Code);
    }
  }
  return H;
}

}  // namespace

constinit const MoveHashRec MoveHash = BuildMoveHash();
