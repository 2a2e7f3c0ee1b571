#pragma once
// The buffers the decoders write a game's text into.
#include <cstdint>
#include <memory>

// Both hold BufSize bytes, each a NUL-terminated text. An unpack pass sizes them to its worst
// case before its first game (UnpackBufSize); GameBuf, which only the two-step decoders use,
// is made when the first game needs them.
struct DecodeBufRec {
  std::unique_ptr<char[]> GameBuf;
  std::unique_ptr<char[]> OutBuf;
  uint32_t BufSize = 0;
};
