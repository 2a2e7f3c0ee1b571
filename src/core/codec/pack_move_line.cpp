#include "core/codec/pack_move_line.h"

#include <cstdint>

#include "core/codec/holds_reserved_byte.h"
#include "core/codec/line_stops.h"
#include "core/codec/packed_line_append.h"
#include "core/codec/pack_move_words.h"
#include "core/codec/quick_find_move.h"

namespace {

void AppendMoveCode(const MoveSlotRec& Slot, PackedLineRec& Out) {
  if (Slot.CodeLen == 1) {
    AppendPackedCode(Out, 0, uint8_t(Slot.Code[0]));
  } else {
    AppendPackedCode(Out, uint8_t(Slot.Code[0]), uint8_t(Slot.Code[1]));
  }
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

void PackMoveLine(std::string_view Line, PackedLineRec& Out) {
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
  // Results are rare: each is counted apart, and where the last one ended tells whether it
  // was the line's last word (every word writes at least a byte).
  MoveWordResultsRec Found;
  char* const P = PackMoveWords(In, Len, Stops, WordTest, Out, Found);
  if (P == nullptr) return nullptr;
  Results.Last = Found.LastEnd == P;
  Results.Inner = Found.Count > (Results.Last ? 1 : 0);
  return P;
}
