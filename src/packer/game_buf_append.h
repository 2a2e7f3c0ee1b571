#pragma once
// Building a packed section in GameBuf.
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

// Refuses the current line, whose packed form would take its section past MaxPackedSection:
// false, with End set.
bool RefuseLongSection(const WorkRec& Work, PassEnd& End);
