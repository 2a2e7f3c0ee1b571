#pragma once
// Appending to the packed form of a line, never past its capacity.
#include <cstring>
#include <string_view>

#include "core/codec/packed_line_rec.h"

inline void AppendPackedByte(PackedLineRec& Out, uint8_t B) {
  if (Out.Len < PackedLineRec::Capacity) Out.Ch[Out.Len++] = char(B);
}

// A word that is not in the dictionary: its text and the space that ends it for the unpacker.
inline void AppendPackedText(PackedLineRec& Out, std::string_view Word) {
  size_t N = Word.size();
  if (N > size_t(PackedLineRec::Capacity - Out.Len)) N = size_t(PackedLineRec::Capacity - Out.Len);
  std::memcpy(Out.Ch + Out.Len, Word.data(), N);
  Out.Len = uint16_t(Out.Len + N);
  AppendPackedByte(Out, ' ');
}

// A dictionary code: the low byte alone on page 0, else the page byte (1 to 3, as the
// dictionaries' tests hold for every row) and the low byte.
inline void AppendPackedCode(PackedLineRec& Out, uint8_t Page, uint8_t Low) {
  if (Page != 0) AppendPackedByte(Out, Page);
  AppendPackedByte(Out, Low);
}
