#pragma once
// The test every input line of the pack pass goes through: does it hold a reserved byte?
#include <array>
#include <cstdint>

#include "core/dictionary/token_code.h"

// A set of reserved bytes as the pass reads it: a byte table is read faster than a bit set.
struct ReservedTableRec {
  ByteSet Set;
  std::array<uint8_t, 256> Table;  // 1 for a reserved byte
  bool MoveAlphabetFree;           // no character of MoveAlphabet is reserved
  bool PrintableFree;              // no byte from 32 to 127 is reserved
};

// The table of Reserved. A run tests against the same two sets again and again, so a table
// is made only when the set differs from both kept.
const ReservedTableRec& ReservedTableFor(const ByteSet& Reserved);

// True when one of the Len bytes at S is reserved.
bool HoldsReservedByte(const char* S, int Len, const ReservedTableRec& Reserved);
