#pragma once
// The code rule both dictionaries share: which bytes a dictionary may use as code low bytes,
// which code the k-th word of its code-order list gets, and the bytes input text may not hold.
#include <array>
#include <cstdint>

#include "core/dictionary/move_table.h"
#include "core/dictionary/token_code.h"

// Tag lines may hold every byte from 32 to 127 literally.
constexpr bool InTagAlphabet(int B) { return B >= 32 && B <= 127; }

constexpr bool InMoveAlphabet(int B) {
  for (const char* P = MoveAlphabet; *P; ++P)
    if (static_cast<unsigned char>(*P) == B) return true;
  return false;
}

// A low byte must never be mistaken for a literal character, a page byte (1 to 3), a line
// end or the end of a stored text (0).
template <bool (*InAlphabet)(int)>
constexpr bool IsValidLowByte(int B) {
  return B >= 4 && B <= 255 && B != 10 && B != 13 && !InAlphabet(B);
}

template <bool (*InAlphabet)(int)>
constexpr int CountValidLowBytes() {
  int N = 0;
  for (int B = 0; B <= 255; ++B) N += IsValidLowByte<InAlphabet>(B);
  return N;
}

// The valid low bytes in ascending order.
template <bool (*InAlphabet)(int)>
constexpr auto ListValidLowBytes() {
  std::array<uint8_t, CountValidLowBytes<InAlphabet>()> Low{};
  int N = 0;
  for (int B = 0; B <= 255; ++B)
    if (IsValidLowByte<InAlphabet>(B)) Low[N++] = uint8_t(B);
  return Low;
}

inline constexpr auto MoveLowBytes = ListValidLowBytes<InMoveAlphabet>();
inline constexpr auto TagLowBytes = ListValidLowBytes<InTagAlphabet>();

// The code with number K (from 1, in code order) of a dictionary whose valid low bytes are
// Low: page (K - 1) div L, low byte the ((K - 1) mod L + 1)-th valid one.
template <size_t L>
constexpr TokenCode CodeNumber(int K, const std::array<uint8_t, L>& Low) {
  return {uint8_t((K - 1) / int(L)), Low[(K - 1) % int(L)]};
}

// The bytes that may not stand literally in move text (resp. a tag line): 0 to 3 and the
// low byte of every dictionary row. Built from the rows, so they follow the tables.
ByteSet CollectMoveReservedBytes();
ByteSet CollectTagReservedBytes();
