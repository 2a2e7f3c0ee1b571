#include "codec/quick_find_tag.h"

namespace {

TagHashRec BuildTagHash() {
  static_assert(TagHashRec::Slots >= 3 * TagTableSize);
  TagHashRec H{};
  for (int I = 1; I <= TagTableSize; ++I) {
    const char* Token = TagRow(I).Token;
    const TagWordKey Key = KeyOfTagWord(Token, std::strlen(Token));
    size_t S = TagHashSlot(Key);
    while (H.Key[S].Len != 0) S = (S + 1) & (TagHashRec::Slots - 1);
    H.Key[S] = Key;
    H.Row[S] = int16_t(I);
  }
  return H;
}

}  // namespace

// The tag table is constant data, ready before any initialiser runs.
const TagHashRec TagHash = BuildTagHash();
