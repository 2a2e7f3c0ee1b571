#pragma once
// Packing of one line of move text whose move numbers are gone.
#include <string_view>

#include "core/codec/holds_reserved_byte.h"
#include "core/codec/packed_line_rec.h"

// The plain word-by-word packing of a line, kept only as the tests' oracle of
// PackMoveLineInto, which the pack pass uses.
void PackMoveLine(std::string_view Line, PackedLineRec& Out);
void EmitMoveToken(std::string_view Word, PackedLineRec& Out);

// Where the result words of a stripped line stand, as its walk finds them: what
// EndsWithResult and HoldsInnerResult tell of the stripped line.
struct LineResultsRec {
  bool Last = false;   // the last word is a result
  bool Inner = false;  // a word before the last is a result
};

// What StripMoveNumbers followed by PackMoveLine make of a line, in one pass, written at Out,
// which has PackedLineRoom(Len) bytes of room: the end of the packed form, and where its results
// stand in Results; null when the line holds a reserved byte. The line is Len bytes at Ch, in
// a buffer of Cap bytes, and is left as it came: the pass strips it (StripMoveNumbers) only
// where it shows it.
char* PackMoveLineInto(const char* Ch, int Len, int Cap, const ReservedTableRec& Reserved,
                       char* Out, LineResultsRec& Results);
