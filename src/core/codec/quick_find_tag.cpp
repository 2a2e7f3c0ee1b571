/*
 * Fills the tag hash at compile time: each word of the code order goes, by linear probing from its
 * key's hash, into the first free slot, with its row and written code.
 */
#include "core/codec/quick_find_tag.h"

#include <string_view>

#include "core/codec/code_order_rows.h"
#include "core/dictionary/code_bytes.h"
#include "core/dictionary/tag_code_order.h"

namespace {

constexpr TagHashRec BuildTagHash() {
  // With two thirds of the slots left empty, the probe below and a lookup's walk for an unknown
  // word both end.
  static_assert(TagHashRec::Slots >= 3 * TagTableSize);
  constexpr auto Rows = CodeOrderRows(TagCodeOrder);
  TagHashRec H{};
  for (int K = 1; K <= TagTableSize; ++K) {
    const std::string_view Token = TagCodeOrder[K - 1];
    const TagWordKey Key = KeyOfTagWord(Token.data(), Token.size());
    size_t S = TagHashSlot(Key);
    while (H.Slot[S].Key.Len != 0) S = (S + 1) & (TagHashRec::Slots - 1);
    TagSlotRec& Slot = H.Slot[S];
    Slot.Key = Key;
    Slot.Row = Rows[size_t(K - 1)];
    const TokenCode Code = CodeNumber(K, TagLowBytes);
    SetWrittenCode(Slot, Code);
  }
  return H;
}

}  // namespace

constinit const TagHashRec TagHash = BuildTagHash();
