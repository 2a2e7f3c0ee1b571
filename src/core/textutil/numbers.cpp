// Numbers to and from short texts.
#include <charconv>
#include <cstring>

#include "core/textutil/misc_unit.h"
#include "core/textutil/text_bounds.h"

namespace {
int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  return -1;
}
}  // namespace

// Leading spaces, an optional sign, then decimal digits or "$" and hex digits, and nothing
// after them; anything else, or a value out of range, reads as 0.
int32_t StrToLong(std::string_view S) {
  S = AsShortText(S);
  size_t I = 0;
  while (I < S.size() && S[I] == ' ') ++I;
  bool Negative = false;
  if (I < S.size() && (S[I] == '+' || S[I] == '-')) Negative = S[I++] == '-';
  if (I < S.size() && S[I] == '$') {
    if (++I == S.size()) return 0;
    uint32_t Value = 0;
    for (; I < S.size(); ++I) {
      const int Digit = HexValue(S[I]);
      if (Digit < 0 || Value > 0x0FFFFFFFu) return 0;
      Value = Value * 16 + uint32_t(Digit);
    }
    // A hex value is a 32-bit pattern: it may read as negative.
    return int32_t(Negative ? 0u - Value : Value);
  }
  if (I == S.size()) return 0;
  int64_t Value = 0;
  for (; I < S.size(); ++I) {
    if (S[I] < '0' || S[I] > '9') return 0;
    Value = Value * 10 + (S[I] - '0');
    if (Value > int64_t(1) << 31) return 0;
  }
  if (Negative) Value = -Value;
  if (Value > INT32_MAX) return 0;
  return int32_t(Value);
}

// Location codes and counts in fixed fields: "007", "-05", stars when the number is wider.
ShortStr<255> ZeroPadded(int16_t N, int16_t Width) {
  const int W = Width > 255 ? 255 : Width;
  char Digits[8];
  const auto [End, Ec] = std::to_chars(Digits, Digits + sizeof Digits, int(N));
  (void)Ec;
  const int NumLen = int(End - Digits);
  if (NumLen > W) {
    if (W <= 0) return {};
    return ShortStr<255>(std::string_view("****************").substr(0, size_t(W < 16 ? W : 16)));
  }
  ShortStr<255> T;
  FitLen(T, int16_t(W - NumLen));
  AppendStr(T, std::string_view(Digits, size_t(NumLen)));
  if (N >= 0) {
    for (int I = 1; I <= T.Len && T.At(I) == ' '; ++I) T.At(I) = '0';
    return T;
  }
  if (T.At(1) == '-') return T;  // the number fills the field exactly
  T.At(1) = '-';
  for (int I = 2; I <= T.Len && (T.At(I) == ' ' || T.At(I) == '-'); ++I) T.At(I) = '0';
  return T;
}
