#pragma once
// The word walk of a move line whose stops are found: each word read as one 8-byte block and
// packed at once. Shared by the line packer and the reader's run of clean lines.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/codec/byte_blocks.h"
#include "core/codec/holds_reserved_byte.h"
#include "core/codec/line_stops.h"
#include "core/codec/quick_find_move.h"

namespace move_words {

// The bytes of a block that hold a word of each length: none for a word longer than any move,
// whose key so made (its length alone) is no move's.
inline constexpr auto WordBytes = [] {
  std::array<uint64_t, LineStopsRec::MaxLen + 1> T{};
  for (size_t Len = 1; Len <= MaxMoveLen; ++Len) T[Len] = (uint64_t(1) << (8 * Len)) - 1;
  return T;
}();

// The packed form of a word longer than any move, Len characters at Word, written at Out,
// which has room for Len + 1 bytes; the end of what was written. Null when the word holds a
// byte of Reserved (null when the line was tested whole already).
inline char* EmitLongWord(const char* Word, size_t Len, char* Out,
                          const ReservedTableRec* Reserved) {
  if (Reserved) {
    for (size_t K = 0; K < Len; ++K) {
      if (Reserved->Table[uint8_t(Word[K])] != 0) return nullptr;
    }
  }
  std::memcpy(Out, Word, Len);
  Out[Len] = ' ';
  return Out + Len + 1;
}

}  // namespace move_words

// Where the results of a walk fell: how many, and the end of the packed form of the last.
struct MoveWordResultsRec {
  int Count = 0;
  const char* LastEnd = nullptr;
};

// Packs the words of the Len bytes at In, whose stops are Stops, at P: the end of what was
// written, and the results met in Results. The bytes at In are readable 7 past the line.
// WordTest, when not null, is tested against the words that are no moves; null back when one
// holds a reserved byte.
inline char* PackMoveWords(const char* In, int Len, const LineStopsRec& Stops,
                           const ReservedTableRec* WordTest, char* P, MoveWordResultsRec& Results) {
  using byte_blocks::LoadLittle;
  for (int K = 0; K * 64 < Len; ++K) {
    const char* const Base = In + K * 64;
    const uint64_t StopK = Stops.Stop[K];
    for (uint64_t Starts = WordStarts(Stops, K); Starts != 0; Starts &= Starts - 1) {
      const size_t Bit = size_t(std::countr_zero(Starts));
      const char* const Word = Base + Bit;
      const size_t WordLen = size_t(WordLenAt(Stops, K, StopK, int(Bit)));
      const uint64_t Key =
          (LoadLittle(Word) & move_words::WordBytes[WordLen]) | (uint64_t(WordLen) << 56);
      if (const MoveSlotRec* Slot = QuickMoveSlot(Key); Slot != nullptr) {
        std::memcpy(P, Slot->Code, 2);
        P += Slot->CodeLen;
        if (Slot->Result) [[unlikely]] {
          ++Results.Count;
          Results.LastEnd = P;
        }
        continue;
      }
      if (WordLen > MaxMoveLen) [[unlikely]] {
        P = move_words::EmitLongWord(Word, WordLen, P, WordTest);
        if (P == nullptr) return nullptr;
        continue;
      }
      if (WordTest) {
        for (size_t I = 0; I < WordLen; ++I) {
          if (WordTest->Table[uint8_t(Word[I])] != 0) return nullptr;
        }
      }
      std::memcpy(P, Word, 8);  // the bytes past the word are overwritten next
      P += WordLen;
      *P++ = ' ';
    }
  }
  return P;
}
