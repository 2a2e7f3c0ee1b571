#pragma once
// Building a packed section in GameBuf.
#include <cstddef>

#include "codec/work_rec.h"

inline constexpr char SectionTooLongMsg[] = "Packed game section longer than 4997 bytes";

// Makes GameBuf the empty text; Len is its length, kept by the caller from here on.
void StartGameBuf(WorkRec& Work, size_t& Len);
// Appends PackedLine to the text in GameBuf. A section that would pass the longest line the
// loader can read back ends the run on the input-data error screen, at the current line.
void AppendToGameBuf(WorkRec& Work, size_t& Len);
