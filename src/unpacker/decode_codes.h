#pragma once
// The expansion shared by the tag and the move decoder: a packed line back to its tokens,
// each followed by one space, literal bytes copied as they stand.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "dictionary/token_code.h"
#include "driver/error_screens.h"

// A decoded game that would not fit its buffer: only damaged data gets here.
inline constexpr char DecodeOverflowMsg[] = "logic #3366";

// Decodes the NUL-terminated Packed (null reads as empty) into Out, Cap bytes with the NUL.
// TokenOf(Row) gives the token text of decode-table row Row (1 to 1020). Returns the length.
template <typename TokenOfRow>
uint32_t DecodeCodes(const char* Packed, const ByteSet& CodeBytes, TokenOfRow TokenOf, char* Out,
                     uint32_t Cap) {
  uint32_t O = 0;
  if (Packed) {
    const auto* N = reinterpret_cast<const uint8_t*>(Packed);
    for (;;) {
      const uint8_t B = *N;
      std::string_view Token;
      if (CodeBytes[B]) {
        Token = TokenOf(int(B));
        N += 1;
      } else if (B == 0) {
        break;
      } else if (B <= 3) {
        const uint8_t L = N[1];
        // A page byte right before the NUL belongs to a damaged line: it gives nothing.
        if (L == 0) break;
        Token = TokenOf(int(B) * 255 + int(L));
        N += 2;
      } else {
        if (O + 1 >= Cap) FatalError(DecodeOverflowMsg);
        Out[O++] = char(B);
        N += 1;
        continue;
      }
      if (O + Token.size() + 1 >= Cap) FatalError(DecodeOverflowMsg);
      std::memcpy(Out + O, Token.data(), Token.size());
      O += uint32_t(Token.size());
      Out[O++] = ' ';
    }
  }
  Out[O] = 0;
  return O;
}
