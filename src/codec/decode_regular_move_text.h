#pragma once
// The move text of a regular game decoded and renumbered in one pass.
#include <cstdint>

#include "codec/work_rec.h"
#include "codec/regular_decode_rec.h"

// Writes into OutBuf what DecodeMoveLine and RenumberMoves together make of game G's move line,
// when the line is regular: every code a move of the decode table, every literal word of at
// most 32 characters and ended by its space, the text well within the buffers. False for any
// other line, with OutBuf unfinished: such a game goes through the two steps. GameBuf is left
// as it was. Gives the length of the text, or 0 when the line is not regular.
// The line may also be given as its text (NUL-terminated, null when empty).
uint32_t DecodeRegularMoveText(WorkRec& Work, const char* MoveLine, const RegularDecodeRec& Rec);
inline uint32_t DecodeRegularMoveText(WorkRec& Work, int G, const RegularDecodeRec& Rec) {
  return DecodeRegularMoveText(Work, Game(Work, G).MoveLine.get(), Rec);
}
