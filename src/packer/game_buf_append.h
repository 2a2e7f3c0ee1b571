#pragma once
// Building a packed section in GameBuf.
#include <cstddef>
#include <cstring>

#include "codec/pass_end.h"
#include "codec/work_rec.h"

#include <string>

#include "codec/decode_tag_line.h"
#include "dictionary/packed_format.h"

// "Packed game section longer than 4997 bytes": the limit's number from the limit itself.
inline std::string SectionTooLongMsg() {
  return "Packed game section longer than " + std::to_string(MaxPackedSection) + " bytes";
}

// "Tag section shorter than 10 characters": the unpacker takes a shorter tag text for damage.
inline std::string TagSectionTooShortMsg() {
  return "Tag section shorter than " + std::to_string(ShortestTagText) + " characters";
}

// Makes GameBuf the empty text; Len is its length, kept by the caller from here on.
void StartGameBuf(WorkRec& Work, size_t& Len);
// Refuses the current line, whose packed form would take its section past MaxPackedSection:
// false, with End set.
bool RefuseLongSection(const WorkRec& Work, PassEnd& End);

// Appends PackedLine to the text in GameBuf. A section that would pass the longest line the
// loader can read back is refused at the current line: false, with End set. Inline: it runs
// for every line.
inline bool AppendToGameBuf(WorkRec& Work, size_t& Len, PassEnd& End) {
  const size_t N = Work.PackedLine.Len;
  static_assert(MaxPackedSection < BufSizeBytes);
  if (Len + N > size_t(MaxPackedSection)) return RefuseLongSection(Work, End);
  std::memcpy(Work.GameBuf.get() + Len, Work.PackedLine.Ch, N);
  Len += N;
  Work.GameBuf[Len] = 0;
  return true;
}
