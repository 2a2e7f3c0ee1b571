#pragma once
// Building a packed section in GameBuf.
#include <cstring>
#include <string>

#include "core/codec/pass_end.h"
#include "core/codec/line_reader_rec.h"
#include "core/codec/packed_line_rec.h"
#include "core/codec/section_buf_rec.h"

#include "core/codec/decode_tag_line.h"
#include "core/dictionary/packed_format.h"

// "Packed game section longer than 4997 bytes": the limit's number from the limit itself.
inline std::string SectionTooLongMsg() {
  return "Packed game section longer than " + std::to_string(MaxPackedSection) + " bytes";
}

// "Tag section shorter than 10 characters": the unpacker takes a shorter tag text for damage.
inline std::string TagSectionTooShortMsg() {
  return "Tag section shorter than " + std::to_string(ShortestTagText) + " characters";
}

// Refuses the current line, whose packed form would take its section past MaxPackedSection:
// false, with End set.
bool RefuseLongSection(const LineReaderRec& Work, PassEnd& End);

// A line's packed form is written straight into the section after its Len bytes when GameBuf
// has the room the packers ask for, else into a spare buffer, and copied in by TakePackedLine
// once its length has passed the section's limit.
using PackedSpareRec = char[PackedLineRoom(LineCap)];
inline char* PackedLineAt(const SectionBufRec& Work, size_t Len, int LineLen,
                          PackedSpareRec& Spare) {
  return Len + PackedLineRoom(LineLen) <= Work.BufSize ? Work.GameBuf.get() + Len : Spare;
}
inline void TakePackedLine(SectionBufRec& Work, size_t& Len, const PackedSpareRec& Spare,
                           const char* At, size_t N) {
  if (At == Spare) std::memcpy(Work.GameBuf.get() + Len, Spare, N);
  Len += N;
}
