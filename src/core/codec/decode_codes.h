#pragma once
// The expansion shared by the tag and the move decoder: a packed line back to its tokens,
// each followed by one space, literal bytes copied as they stand.
#include <cstdint>
#include <cstring>

#include "core/dictionary/token_code.h"

// A decoded game that would not fit its buffer: only damaged data gets here.
inline constexpr char DecodeOverflowMsg[] = "logic #3366";

// Decodes the NUL-terminated Packed (null reads as empty) into Out, Cap bytes with the NUL.
// AppendToken(Row, Out + O, Room) writes the token of decode-table row Row (1 to 1020) and its
// space, at most Room bytes, and returns the count, or 0 when it does not fit. False when the
// text did not fit Out (only a damaged line does that), with Out NUL-terminated either way.
template <typename AppendTokenOfRow>
[[nodiscard]] bool DecodeCodes(const char* Packed, const ByteSet& CodeBytes, AppendTokenOfRow AppendToken,
                     char* Out, uint32_t Cap) {
  uint32_t O = 0;
  if (Packed) {
    const auto* N = reinterpret_cast<const uint8_t*>(Packed);
    for (;;) {
      const uint8_t B = *N;
      uint32_t Took = 1;
      if (CodeBytes[B]) {
        Took = AppendToken(int(B), Out + O, Cap - 1 - O);
        O += Took;
        N += 1;
      } else if (B > 3) {
        if (O + 1 >= Cap) Took = 0;
        else Out[O++] = char(B);
        N += 1;
      } else if (B == 0) {
        break;
      } else {
        const uint8_t L = N[1];
        // A page byte right before the NUL belongs to a damaged line: it gives nothing.
        if (L == 0) break;
        Took = AppendToken(int(CodeRow(B, L)), Out + O, Cap - 1 - O);
        O += Took;
        N += 2;
      }
      if (Took == 0) {
        Out[O] = 0;
        return false;
      }
    }
  }
  Out[O] = 0;
  return true;
}
