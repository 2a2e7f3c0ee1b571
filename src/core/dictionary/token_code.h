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
constexpr unsigned CodeRow(unsigned Page, unsigned Low) { return Page * 255 + Low; }
// The row of a one- or two-byte code, without a branch: B alone (page 0, TwoBytes 0), or page
// byte B followed by low byte Next (TwoBytes 1).
constexpr unsigned CodeRowOf(unsigned B, unsigned Next, unsigned TwoBytes) {
  return B + TwoBytes * (CodeRow(B, Next) - B);
}
static_assert(CodeRowOf(7, 9, 0) == 7 && CodeRowOf(2, 9, 1) == CodeRow(2, 9));
