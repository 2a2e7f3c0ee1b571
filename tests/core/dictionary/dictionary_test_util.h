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

