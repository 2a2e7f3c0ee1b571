#pragma once
// Building a packed section in GameBuf.
#include <cstddef>

#include "codec/pass_end.h"
#include "codec/work_rec.h"

inline constexpr char SectionTooLongMsg[] = "Packed game section longer than 4997 bytes";

// Makes GameBuf the empty text; Len is its length, kept by the caller from here on.
void StartGameBuf(WorkRec& Work, size_t& Len);
// Appends PackedLine to the text in GameBuf. A section that would pass the longest line the
// loader can read back is refused at the current line: false, with End set.
bool AppendToGameBuf(WorkRec& Work, size_t& Len, PassEnd& End);
