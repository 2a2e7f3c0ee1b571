#pragma once
// Tag section decoding: codes back to words, then one tag per line.
#include <cstddef>
#include <string_view>

#include "core/codec/decode_buf_rec.h"
#include "core/codec/decode_tables_rec.h"

// Decodes a tag line (NUL-terminated, null when empty) into GameBuf, through the built
// Tables; the damage that stops the pass (a text that would not fit), or empty.
[[nodiscard]] std::string_view DecodeTagLine(const DecodeTablesRec& Tables, DecodeBufRec& Bufs,
                                             const char* TagLine);
// A tag text shorter than the shortest tag ("[Ab \"cd\"] ") is damage, not a tag section.
inline constexpr char TagTextTooShortMsg[] = "logic #3365";
// The shortest decoded tag text the unpacker takes; a shorter one is damage (TagTextTooShortMsg),
// so the pack pass refuses a section that short.
inline constexpr size_t ShortestTagText = 10;
// Puts the decoded tags in GameBuf one to a line. Empty when it could; otherwise the damage
// that stops the run, with GameBuf as it was.
[[nodiscard]] std::string_view RestoreTagLines(DecodeBufRec& Bufs);
// The layout RestoreTagLines gives: the decoded tag text Buf[0..Len) (words, each with a space
// after it) as lines ended by CR LF, into Out (Cap bytes) with a NUL after them. The length
// written, or 0 when Out has no room.
size_t LayOutTagLines(const char* Buf, size_t Len, char* Out, size_t Cap);
