#pragma once
// The tag dictionary: 616 words of tag sections, sorted by token.
#include <cstdint>
#include <string_view>

#include "core/dictionary/token_code.h"

// One row: the word exactly as written between blanks, quotes and brackets included (null in
// a filler row of the decode table), and its code.
struct TagEntry {
  const char* Token;
  uint8_t Low;
  uint8_t Page;
};

inline constexpr int TagTableSize = 616;

// Row I (1 to 616) of the table sorted by token in unsigned byte order.
const TagEntry& TagRow(int I);
// Row index of Token (at most 63 characters; 1 to 616), or 0 when it is not in the table.
int FindTag(std::string_view Token);
