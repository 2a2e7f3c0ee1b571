#pragma once
// Helpers shared by the dictionary tests.
#include <cstdint>
#include <string>
#include <string_view>

// A code as a packed line holds it: the low byte alone on page 0, page byte and low byte else.
inline std::string WrittenCode(uint8_t Page, uint8_t Low) {
  std::string Out;
  if (Page != 0) Out += char(Page);
  Out += char(Low);
  return Out;
}

// Words the tables must not find, whatever their contents: too long, empty, zero bytes.
inline std::string Repeated(char Ch, size_t N) { return std::string(N, Ch); }
