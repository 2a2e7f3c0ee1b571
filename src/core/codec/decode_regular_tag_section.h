#pragma once
// The tag section of a regular game decoded and put back into lines in one pass.
#include <cstddef>
#include <cstdint>

#include "core/codec/decode_buf_rec.h"
#include "core/codec/regular_decode_rec.h"

// Writes into OutBuf what DecodeTagLine and RestoreTagLines together leave in GameBuf for a
// tag line, when the line is regular: every code a word of the decode table, every literal word
// ended by its space, no line longer than 255 characters, the text at least 10 characters
// and well within the buffers. False for any other line, with OutBuf unfinished: such a game
// goes through the two steps. GameBuf is left as it was. Gives the length of the text, or 0
// when the line is not regular.
// The line is given as its text (NUL-terminated, null when empty).
uint32_t DecodeRegularTagSection(DecodeBufRec& Bufs, const char* TagLine,
                                 const RegularDecodeRec& Rec);

// The room the one pass needs for a tag line of PackedLen bytes: a packed byte gives at most
// a table word and a line end, a literal byte one character or a line end for the space after
// a word, and a word's copy of fixed size may reach past the text; with the NUL.
constexpr size_t RegularTagSectionRoom(size_t PackedLen) {
  return PackedLen * (TagTokenRoom + 2) + 2 * TagTokenRoom + 1;
}
// The same into Out, Cap bytes, for a line of PackedLen bytes before its NUL: 0, with Out
// unfinished, when the line is not regular or Cap is less than its room. LastLine, when
// given, is set to where the text's last line begins. Tail tells what follows the NUL.
uint32_t DecodeRegularTagSection(const char* TagLine, size_t PackedLen, const RegularDecodeRec& Rec,
                                 char* Out, size_t Cap, uint32_t* LastLine = nullptr,
                                 LineTail Tail = LineTail::Bare);
