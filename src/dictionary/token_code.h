#pragma once
// The code scheme shared by both dictionaries.
#include <bitset>
#include <cstdint>

// A dictionary code: written as the low byte alone for page 0, as the page byte (1, 2 or 3)
// followed by the low byte otherwise.
struct TokenCode {
  uint8_t Page;
  uint8_t Low;
};

using ByteSet = std::bitset<256>;

// Rows of a code-indexed table: page * 255 + low byte, pages 0..3, low bytes 1..255.
inline constexpr int DecodeTableRows = 1020;
