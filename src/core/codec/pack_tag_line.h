#pragma once
// Packing of one line of a tag section.
#include <string_view>

#include "core/codec/packed_line_rec.h"
#include "core/codec/tag_line_cache.h"
#include "core/textutil/short_str.h"

// The packed form of a cleaned tag line: each word between blanks becomes its code, or its
// text and a blank. The line is read where it lies, past its end too (what its buffer holds
// there does not count).
void PackTagLine(const ShortStr<255>& Line, PackedLineRec& Out);
// The same written at Out, which has PackedLineRoom(Len) bytes of room, for a line of Len
// bytes at Ch in a buffer of Cap: the end of the packed form.
char* PackTagLineInto(const char* Ch, int Len, int Cap, char* Out);
void EmitTagToken(std::string_view Word, PackedLineRec& Out);

// The plain word-by-word packing of a line through the table's search, kept only as the
// tests' oracle of PackTagLine.
void PackTagLinePlain(std::string_view Line, PackedLineRec& Out);

// What PackTagLineInto writes, the same bytes to the same end, through Cache.
char* PackTagLineCached(TagLineCacheRec& Cache, const char* Ch, int Len, int Cap, char* Out);
