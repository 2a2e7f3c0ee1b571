#pragma once
// Tag section decoding: codes back to words, then one tag per line.
#include <cstddef>
#include <string_view>

#include "core/codec/work_rec.h"

// Decodes game G's tag line into GameBuf; the damage that stops the pass (a text that would
// not fit), or empty.
[[nodiscard]] std::string_view DecodeTagLine(WorkRec& Work, const char* TagLine);
[[nodiscard]] inline std::string_view DecodeTagLine(WorkRec& Work, int G) {
  return DecodeTagLine(Work, Game(Work, G).TagLine.get());
}
// A tag text shorter than the shortest tag ("[Ab \"cd\"] ") is damage, not a tag section.
inline constexpr char TagTextTooShortMsg[] = "logic #3365";
// The shortest decoded tag text the unpacker takes; a shorter one is damage (TagTextTooShortMsg),
// so the pack pass refuses a section that short.
inline constexpr size_t ShortestTagText = 10;
// Puts the decoded tags in GameBuf one to a line. Empty when it could; otherwise the damage
// that stops the run, with GameBuf as it was.
[[nodiscard]] std::string_view RestoreTagLines(WorkRec& Work);
// The layout RestoreTagLines gives: the decoded tag text Buf[0..Len) (words, each with a space
// after it) as lines ended by CR LF, into Out (Cap bytes) with a NUL after them. The length
// written, or 0 when Out has no room.
size_t LayOutTagLines(const char* Buf, size_t Len, char* Out, size_t Cap);
