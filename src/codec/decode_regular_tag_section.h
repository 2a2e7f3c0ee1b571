#pragma once
// The tag section of a regular game decoded and put back into lines in one pass.
#include <cstdint>

#include "codec/work_rec.h"
#include "codec/regular_decode_rec.h"

// Writes into OutBuf what DecodeTagLine and RestoreTagLines together leave in GameBuf for game
// G, when its tag line is regular: every code a word of the decode table, every literal word
// ended by its space, no line longer than 255 characters, the text at least 10 characters
// and well within the buffers. False for any other line, with OutBuf unfinished: such a game
// goes through the two steps. GameBuf is left as it was. Gives the length of the text, or 0
// when the line is not regular.
// The line may also be given as its text (NUL-terminated, null when empty).
uint32_t DecodeRegularTagSection(WorkRec& Work, const char* TagLine, const RegularDecodeRec& Rec);
inline uint32_t DecodeRegularTagSection(WorkRec& Work, int G, const RegularDecodeRec& Rec) {
  return DecodeRegularTagSection(Work, Game(Work, G).TagLine.get(), Rec);
}
