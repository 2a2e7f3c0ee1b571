#pragma once
// The tag lookup of the pack pass: what FindTag gives, from a hash table of every tag word
// instead of a search. A word is known by its length and its first and last 8 bytes, and its
// middle is compared only when it is longer than 16.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/dictionary/tag_table.h"

// Longest word that can be in the tag table.
inline constexpr size_t MaxTagLen = 63;

// The parts of a word a lookup compares first.
struct TagWordKey {
  uint64_t Head;  // the first 8 characters, or all of a shorter word with zeros after it
  uint64_t Tail;  // the last 8 characters of a word of 8 or more, else 0
  uint32_t Len;
};

// Characters I to I+7 of Word as one number, character I in the low byte.
constexpr uint64_t TagBytesAt(const char* Word, size_t I, size_t Len) {
  uint64_t V = 0;
  for (size_t K = 0; K < 8 && I + K < Len; ++K) V |= uint64_t(uint8_t(Word[I + K])) << (8 * K);
  return V;
}

constexpr TagWordKey KeyOfTagWord(const char* Word, size_t Len) {
  return {TagBytesAt(Word, 0, Len), Len >= 8 ? TagBytesAt(Word, Len - 8, Len) : 0, uint32_t(Len)};
}

// One slot of the tag hash: a word's key (Len 0 when the slot is empty), its row, and its
// packed code as it is written (the low byte alone on page 0, else the page byte and the low
// byte), so that a hit is one look at one slot.
struct TagSlotRec {
  TagWordKey Key;
  int16_t Row;
  uint8_t CodeLen;
  char Code[2];
};

// Every word of the tag table by its key, open-addressed at under a third of the slots.
// Built from the tag list at compile time.
struct TagHashRec {
  static constexpr int SlotBits = 11;
  static constexpr size_t Slots = size_t(1) << SlotBits;
  TagSlotRec Slot[Slots];
};
extern const TagHashRec TagHash;

constexpr size_t TagHashSlot(const TagWordKey& K) {
  const uint64_t H = (K.Head ^ (K.Tail * 0xC2B2AE3D27D4EB4Full) ^ K.Len) * 0x9E3779B97F4A7C15ull;
  return size_t(H >> (64 - TagHashRec::SlotBits));
}

// The slot of Word, whose key is K, or null when it is not in the table.
inline const TagSlotRec* QuickTagSlot(const TagWordKey& K, const char* Word) {
  for (size_t S = TagHashSlot(K);; S = (S + 1) & (TagHashRec::Slots - 1)) {
    const TagSlotRec& E = TagHash.Slot[S];
    if (E.Key.Len == 0) return nullptr;
    if (E.Key.Len == K.Len && E.Key.Head == K.Head && E.Key.Tail == K.Tail &&
        (K.Len <= 16 || std::memcmp(TagRow(E.Row).Token + 8, Word + 8, K.Len - 16) == 0)) {
      return &E;
    }
  }
}

// Row index (1 to 616) of Word, whose key is K, or 0 when it is not in the table.
inline int QuickTagRow(const TagWordKey& K, const char* Word) {
  const TagSlotRec* Slot = QuickTagSlot(K, Word);
  return Slot == nullptr ? 0 : Slot->Row;
}

// Row index of Word (1 to 616), or 0 when it is not in the table: the same as FindTag. The
// pack pass looks up by key (QuickTagRow); this form serves the tests against FindTag.
inline int QuickFindTag(std::string_view Word) {
  if (Word.empty() || Word.size() > MaxTagLen) return 0;
  return QuickTagRow(KeyOfTagWord(Word.data(), Word.size()), Word.data());
}
