#pragma once
// The packed form of one input line, and the room its packing needs.
#include <cstddef>
#include <cstdint>

// The packed form of one input line. A 255-character line none of whose words is in a
// dictionary packs to 256 bytes (each word gains its trailing space), one more than a short
// text holds, so it has a counted buffer of its own.
struct PackedLineRec {
  static constexpr int Capacity = 256;
  uint16_t Len = 0;
  char Ch[Capacity] = {};
};

// The room the packers need from where a line's packed form begins: the form holds at most the
// line and one blank, and words are written in whole 8-byte pieces, up to 8 bytes past it.
constexpr size_t PackedLineRoom(int LineLen) { return size_t(LineLen) + 16; }
