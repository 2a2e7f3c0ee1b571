#pragma once
// Packing of one line of a tag section.
#include <string_view>

#include "codec/work_rec.h"

// The packed form of a cleaned tag line: each word between blanks becomes its code, or its
// text and a blank. The line is read where it lies, past its end too (what its buffer holds
// there does not count).
void PackTagLine(WorkRec& Work, const ShortStr<255>& Line, PackedLineRec& Out);
void EmitTagToken(std::string_view Word, PackedLineRec& Out);

// The plain word-by-word packing of a line through the table's search, kept only as the
// tests' oracle of PackTagLine.
void PackTagLinePlain(std::string_view Line, PackedLineRec& Out);
