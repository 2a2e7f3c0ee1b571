#pragma once
// The move text of a regular game decoded and renumbered in one pass.
#include <cstddef>
#include <cstdint>

#include "core/codec/decode_buf_rec.h"
#include "core/codec/regular_decode_rec.h"

// Writes into OutBuf what DecodeMoveLine and RenumberMoves together make of a move line,
// when the line is regular: every code a move of the decode table, every literal word of at
// most 32 characters and ended by its space, the text well within the buffers. False for any
// other line, with OutBuf unfinished: such a game goes through the two steps. GameBuf is left
// as it was. Gives the length of the text, or 0 when the line is not regular.
// The line is given as its text (NUL-terminated, null when empty).
uint32_t DecodeRegularMoveText(DecodeBufRec& Bufs, const char* MoveLine,
                               const RegularDecodeRec& Rec);

// The room the one pass needs for a move line of PackedLen bytes: each packed byte gives at
// most 16 bytes of text (a token of at most 7 characters, 8 copied, a line break and a move
// number; a literal character one, and the space ending a literal word no more than a line
// break and a move number), besides 16 for the leading "1.", the result, its line breaks and
// the NUL.
constexpr size_t RegularMoveTextRoom(size_t PackedLen) { return PackedLen * 16 + 16 + 1; }
// The same into Out, Cap bytes, for a line of PackedLen bytes before its NUL: 0, with Out
// unfinished, when the line is not regular or Cap is less than its room. Tail tells what
// follows the NUL.
uint32_t DecodeRegularMoveText(const char* MoveLine, size_t PackedLen, const RegularDecodeRec& Rec,
                               char* Out, size_t Cap, LineTail Tail = LineTail::Bare);
