#pragma once
// First-occurrence replacement inside NUL-terminated texts longer than a short text.
#include <cstddef>

// Replaces the leftmost occurrence of Old in the NUL-terminated text in Buf by New; true when
// a replacement was made. A growing replacement is built in Spare and copied back.
// Capacity is the size in bytes of Buf (and of Spare): a replacement whose result, with its
// NUL, would not fit, whose Buf holds no NUL within Capacity, or that grows the text without
// a Spare to build it in, is refused: the result is false, nothing changes, and *Overflow
// (when given) is set; every other outcome clears it, so that callers can tell "no
// occurrence" from "no room".
bool ReplaceInBuffer(const char* New, const char* Old, char* Buf, char* Spare, size_t Capacity,
                     bool* Overflow = nullptr);
