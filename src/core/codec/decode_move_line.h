#pragma once
// Move text decoding, renumbering and wrapping.
#include <string_view>

#include "core/codec/decode_buf_rec.h"
#include "core/codec/decode_tables_rec.h"

// Both give the damage that stops the pass (a text that would not fit its buffer), or empty.
// Decodes a move line into GameBuf, through the built Tables.
// A line is given as its NUL-terminated text, null when empty, as a game holds it.
[[nodiscard]] std::string_view DecodeMoveLine(const DecodeTablesRec& Tables, DecodeBufRec& Bufs,
                                              const char* MoveLine);
// Numbers and wraps the moves in GameBuf into OutBuf (empty for a game without move text).
[[nodiscard]] std::string_view RenumberMoves(DecodeBufRec& Bufs);
