#pragma once
// The move lookup of the pack pass: what FindMove gives, from a hash table of every move
// instead of a search, so an unknown word costs no more than a known one.
#include <cstdint>
#include <string_view>

#include "core/dictionary/move_table.h"

// Longest word that can be a move.
inline constexpr size_t MaxMoveLen = 7;

// A word of 1 to 7 bytes as one number: character I in bits 8I to 8I+7, and the length in
// the top byte, so that words differing only by trailing NULs stay apart. This is also an
// 8-byte little-endian load of the word with the bytes past it cleared.
constexpr uint64_t MoveWordKey(const char* Word, size_t Len) {
  uint64_t Key = uint64_t(Len) << 56;
  for (size_t I = 0; I < Len && I < MaxMoveLen; ++I) Key |= uint64_t(uint8_t(Word[I])) << (8 * I);
  return Key;
}

// One slot of the move hash: a move's key (0 when the slot is empty), its row, and its packed
// code as it is written (the low byte alone on page 0, else the page byte and the low byte), so
// that a hit is one look at one slot. The results are in the table too, marked as such.
struct MoveSlotRec {
  uint64_t Key;
  int16_t Row;
  uint8_t CodeLen;
  char Code[2];
  bool Result;  // the word is one of ResultWords
};
static_assert(sizeof(MoveSlotRec) == 16, "a slot stays a quarter of a cache line");

// Every move of the table by its key, open-addressed at under half load: a lookup mostly
// reads one slot, a miss ends at the first empty one. Key 0 marks an empty slot (every move
// key carries a length). Built from the move list at compile time.
struct MoveHashRec {
  static constexpr int SlotBits = 12;
  static constexpr size_t Slots = size_t(1) << SlotBits;
  MoveSlotRec Slot[Slots];
};
extern const MoveHashRec MoveHash;

// The multiplier is the best of 2.6 million random odd ones (bench/hash/move_hash_search.cpp):
// with it, the moves put in in code order, the fewest moves of real games (other players' than
// the bench file's) lie away from their home slot. None of the first two code pages does; in
// the 4000-game file 974 of 370,146 moves do, against 20,837 with the golden ratio's constant.
// A move away from home costs the walk a missed guess of a branch.
constexpr size_t MoveHashSlot(uint64_t Key) {
  return size_t((Key * 0xC9F1919209F5A481ull) >> (64 - MoveHashRec::SlotBits));
}

// The slot of the move whose key is Key, or null when no move has it.
// The slots are walked by their offsets in bytes, which the hash gives with no scaling of its
// own: a look is one load from the table's address and the offset.
inline const MoveSlotRec* QuickMoveSlot(uint64_t Key) {
  const char* const Table = reinterpret_cast<const char*>(MoveHash.Slot);
  constexpr size_t Step = sizeof(MoveSlotRec);
  constexpr size_t Wrap = MoveHashRec::Slots * Step - 1;
  size_t At = MoveHashSlot(Key) * Step;
  // Most words are moves in the slot their key points at: that hit is the straight path.
  const MoveSlotRec* const Home = reinterpret_cast<const MoveSlotRec*>(Table + At);
  if (Home->Key == Key) [[likely]] return Home;
  for (;;) {
    const MoveSlotRec* const Slot = reinterpret_cast<const MoveSlotRec*>(Table + At);
    if (Slot->Key == Key) return Slot;
    if (Slot->Key == 0) return nullptr;
    At = (At + Step) & Wrap;
  }
}

// Row index of the move whose key is Key, or 0 when no move has it.
inline int QuickMoveRow(uint64_t Key) {
  const MoveSlotRec* Slot = QuickMoveSlot(Key);
  return Slot == nullptr ? 0 : Slot->Row;
}

// Row index of Word (1 to 872), or 0 when it is not a move: the same as FindMove.
inline int QuickFindMove(std::string_view Word) {
  if (Word.empty() || Word.size() > MaxMoveLen) return 0;
  return QuickMoveRow(MoveWordKey(Word.data(), Word.size()));
}
