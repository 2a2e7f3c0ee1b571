/*
 * Builds the open-addressed hash from tag words to table rows at compile time, so TagHash needs no
 * initialiser at run time.
 */
#include "codec/quick_find_tag.h"

#include <string_view>

#include "codec/code_order_rows.h"
#include "dictionary/tag_code_order.h"

namespace {

constexpr TagHashRec BuildTagHash() {
  static_assert(TagHashRec::Slots >= 3 * TagTableSize);
  constexpr auto Rows = CodeOrderRows(TagCodeOrder);
  TagHashRec H{};
  for (int K = 0; K < TagTableSize; ++K) {
    const std::string_view Token = TagCodeOrder[K];
    const TagWordKey Key = KeyOfTagWord(Token.data(), Token.size());
    // Len 0 marks a free slot, so a word of length 0 could not be stored.
    size_t S = TagHashSlot(Key);
    while (H.Key[S].Len != 0) S = (S + 1) & (TagHashRec::Slots - 1);
    H.Key[S] = Key;
    H.Row[S] = Rows[size_t(K)];
  }
  return H;
}

}  // namespace

constinit const TagHashRec TagHash = BuildTagHash();
