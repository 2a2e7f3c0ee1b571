#pragma once
// Move text decoding, renumbering and wrapping.
#include <string_view>

#include "core/codec/work_rec.h"

// Both give the damage that stops the pass (a text that would not fit its buffer), or empty.
// Decodes game G's move line into GameBuf.
// A line is given as its NUL-terminated text, null when empty, as a game holds it.
[[nodiscard]] std::string_view DecodeMoveLine(WorkRec& Work, const char* MoveLine);
[[nodiscard]] inline std::string_view DecodeMoveLine(WorkRec& Work, int G) {
  return DecodeMoveLine(Work, Game(Work, G).MoveLine.get());
}
// Numbers and wraps the moves in GameBuf into OutBuf (empty for a game without move text).
[[nodiscard]] std::string_view RenumberMoves(WorkRec& Work);
