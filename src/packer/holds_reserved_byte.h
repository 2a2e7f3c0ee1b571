#pragma once
// The test every input line of the pack pass goes through: does it hold a reserved byte?
#include "dictionary/token_code.h"

// True when one of the Len bytes at S is in Reserved.
bool HoldsReservedByte(const char* S, int Len, const ByteSet& Reserved);
