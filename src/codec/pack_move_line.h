#pragma once
// Packing of one line of move text whose move numbers are gone.
#include <string_view>

#include "codec/work_rec.h"
#include "codec/holds_reserved_byte.h"

// The plain word-by-word packing of a line, kept only as the tests' oracle of
// StripAndPackMoveLine, which the pack pass uses.
void PackMoveLine(WorkRec& Work, std::string_view Line, PackedLineRec& Out);
void EmitMoveToken(std::string_view Word, PackedLineRec& Out);

// Where the result words of a stripped line stand, as its walk finds them: what
// EndsWithResult and HoldsInnerResult tell of the stripped line.
struct LineResultsRec {
  bool Last = false;   // the last word is a result
  bool Inner = false;  // a word before the last is a result
};

// What StripMoveNumbers followed by PackMoveLine make of a line, in one pass: the line
// stripped of its move numbers, its packed form in Packed, and where its results stand in
// Results. False, with the line untouched, when the line holds a reserved byte.
bool StripAndPackMoveLine(StrRef Line, const ReservedTableRec& Reserved, PackedLineRec& Packed,
                          LineResultsRec& Results);
