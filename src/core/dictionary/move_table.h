#pragma once
// The move dictionary: 872 moves in standard algebraic notation, sorted by token.
#include <cstdint>
#include <string_view>

#include "core/dictionary/token_code.h"

// One row: the move as written between blanks (at most 7 characters, NUL-padded; empty in a
// filler row of the decode table), and its code.
struct MoveEntry {
  char Token[8];
  uint8_t Low;
  uint8_t Page;
};

inline constexpr int MoveTableSize = 872;

// The 32 characters that move text may hold literally.
inline constexpr char MoveAlphabet[] = " #+-./0123456789=BKNOQRabcdefghx";

// Row I (1 to 872) of the table sorted by token in unsigned byte order.
const MoveEntry& MoveRow(int I);
// Row index of Token (1 to 872), or 0 when it is not in the table.
int FindMove(std::string_view Token);
