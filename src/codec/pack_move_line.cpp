#include "codec/pack_move_line.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "codec/byte_blocks.h"
#include "codec/holds_reserved_byte.h"
#include "codec/line_stops.h"
#include "codec/packed_line_append.h"
#include "codec/quick_find_move.h"

namespace {

void AppendMoveCode(const MoveSlotRec& Slot, PackedLineRec& Out) {
  if (Slot.CodeLen == 1) {
    AppendPackedCode(Out, 0, uint8_t(Slot.Code[0]));
  } else {
    AppendPackedCode(Out, uint8_t(Slot.Code[0]), uint8_t(Slot.Code[1]));
  }
}

using byte_blocks::LoadLittle;

// The bytes of a block that hold a word of each length: none for a word longer than any move,
// whose key so made (its length alone) is no move's.
constexpr auto WordBytes = [] {
  std::array<uint64_t, LineStopsRec::MaxLen + 1> T{};
  for (size_t Len = 1; Len <= MaxMoveLen; ++Len) T[Len] = (uint64_t(1) << (8 * Len)) - 1;
  return T;
}();

// The packed form of a word longer than any move, Len characters at Word, written at Out,
// which has room for Len + 1 bytes; the end of what was written. Null when the word holds a
// byte of Reserved (null when the line was tested whole already).
char* EmitLongWord(const char* Word, size_t Len, char* Out, const ReservedTableRec* Reserved) {
  if (Reserved) {
    for (size_t K = 0; K < Len; ++K) {
      if (Reserved->Table[uint8_t(Word[K])] != 0) return nullptr;
    }
  }
  std::memcpy(Out, Word, Len);
  Out[Len] = ' ';
  return Out + Len + 1;
}

}  // namespace

void EmitMoveToken(std::string_view Word, PackedLineRec& Out) {
  const MoveSlotRec* Slot =
      Word.empty() || Word.size() > MaxMoveLen ? nullptr : QuickMoveSlot(MoveWordKey(Word.data(), Word.size()));
  if (Slot != nullptr) {
    AppendMoveCode(*Slot, Out);
  } else {
    AppendPackedText(Out, Word);
  }
}

void PackMoveLine(WorkRec& /*Work*/, std::string_view Line, PackedLineRec& Out) {
  Out.Len = 0;
  // Words are a few characters long: a plain scan beats a library search per word.
  const char* S = Line.data();
  const size_t Len = Line.size();
  size_t Start = 0;
  while (Start < Len) {
    size_t End = Start;
    while (End < Len && S[End] != ' ') ++End;
    if (End > Start) EmitMoveToken(std::string_view(S + Start, End - Start), Out);
    Start = End + 1;
  }
}

// A word is a run of characters between blanks and dots; a dot first takes the digits at the
// end of the word before it. The stops of the whole line, those digits among them, are found
// first, sixteen bytes at a time, and the words walked from their bits, so that a move number
// costs the walk nothing: each word is read as one 8-byte block and packed at once. The line
// is read where it lies when its buffer has room for the block loads past its end, else from
// a copy with spare bytes. When no character of the move alphabet is reserved, as in a real
// run, only the words that are not moves need a test for reserved bytes: every other byte of
// the line is a move's, a blank, a dot or a digit before a dot.
//
// The move hash marks the results it holds, so the line needs no search of its own for them.
char* PackMoveLineInto(const char* Ch, int Len, int Cap, const ReservedTableRec& Reserved,
                       char* Out, LineResultsRec& Results) {
  const ReservedTableRec* WordTest = &Reserved;
  if (!Reserved.MoveAlphabetFree) {
    if (HoldsReservedByte(Ch, Len, Reserved)) return nullptr;
    WordTest = nullptr;
  }
  // The stop search reads up to 15 bytes past the line, a word's block up to 7.
  LineSpareRec InSpare;
  const char* const In = SearchableLine(Ch, Len, Cap, InSpare);
  LineStopsRec Stops;
  FindMoveStops(In, Len, Stops);
  char* P = Out;
  // Results are rare: each is counted apart, and where the last one ended tells whether it
  // was the line's last word (every word writes at least a byte).
  int ResultCount = 0;
  const char* LastResultEnd = nullptr;
  for (int K = 0; K * 64 < Len; ++K) {
    const char* const Base = In + K * 64;
    const uint64_t StopK = Stops.Stop[K];
    for (uint64_t Starts = WordStarts(Stops, K); Starts != 0; Starts &= Starts - 1) {
      const size_t Bit = size_t(std::countr_zero(Starts));
      const char* const Word = Base + Bit;
      const size_t WordLen = size_t(WordLenAt(Stops, K, StopK, int(Bit)));
      const uint64_t Key = (LoadLittle(Word) & WordBytes[WordLen]) | (uint64_t(WordLen) << 56);
      if (const MoveSlotRec* Slot = QuickMoveSlot(Key); Slot != nullptr) {
        std::memcpy(P, Slot->Code, 2);
        P += Slot->CodeLen;
        if (Slot->Result) [[unlikely]] {
          ++ResultCount;
          LastResultEnd = P;
        }
        continue;
      }
      if (WordLen > MaxMoveLen) [[unlikely]] {
        P = EmitLongWord(Word, WordLen, P, WordTest);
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
  Results.Last = LastResultEnd == P;
  Results.Inner = ResultCount > (Results.Last ? 1 : 0);
  return P;
}
