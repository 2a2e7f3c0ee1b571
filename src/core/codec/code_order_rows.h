#pragma once
// Where each word of a dictionary's code-order list stands in its table, which is sorted by
// token in unsigned byte order: worked out at compile time, so that the pack pass's hash
// tables are constant data and cost a run nothing.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/dictionary/token_code.h"

// Row (from 1) of the word at code-order place K (from 0); the tests hold it to FindMove and
// FindTag for every word.
template <size_t N>
constexpr std::array<int16_t, N> CodeOrderRows(const char* const (&Words)[N]) {
  std::array<int16_t, N> Order{};
  for (size_t K = 0; K < N; ++K) Order[K] = int16_t(K);
  std::sort(Order.begin(), Order.end(), [&](int16_t A, int16_t B) {
    return std::string_view(Words[A]) < std::string_view(Words[B]);
  });
  std::array<int16_t, N> Rows{};
  for (size_t I = 0; I < N; ++I) Rows[size_t(Order[I])] = int16_t(I + 1);
  return Rows;
}

// A hash slot's code as the packed line holds it: the low byte alone on page 0, else the page
// byte and then the low byte, so that a hit is written with one copy of CodeLen bytes.
template <class SlotRec>
constexpr void SetWrittenCode(SlotRec& Slot, TokenCode Code) {
  if (Code.Page == 0) {
    Slot.Code[0] = char(Code.Low);
    Slot.CodeLen = 1;
  } else {
    Slot.Code[0] = char(Code.Page);
    Slot.Code[1] = char(Code.Low);
    Slot.CodeLen = 2;
  }
}
