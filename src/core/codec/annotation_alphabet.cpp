/*
 * Writes and reads numbers and escaped text in a restricted alphabet. Two disjoint digit sets show
 * whether a number goes on, so numbers need no separator. Reading mirrors writing: continuation
 * digits are stacked until a final digit, then folded back last to first.
 */
#include "core/codec/annotation_alphabet.h"

namespace {

constexpr uint64_t Base = 43;
constexpr size_t MaxNumberDigits = 9;
constexpr char Hex[] = "0123456789ABCDEF";

int DigitValue(std::string_view Digits, char C) {
  const size_t At = Digits.find(C);
  return At == std::string_view::npos ? -1 : int(At);
}

}  // namespace

static_assert(FinalDigits.size() == Base && MoreDigits.size() == Base);

bool IsDigit(char C) { return DigitValue(FinalDigits, C) >= 0 || DigitValue(MoreDigits, C) >= 0; }

// Bijective: after a continuation digit the rest counts from 1, so no number has two forms.
void AppendNumber(std::string& Out, uint64_t N) {
  while (N >= Base) {
    Out += MoreDigits[N % Base];
    // The - 1 gives each number one form: 43 is "H0", 1891 is "~G", and 1892 is the first to need
    // three digits.
    N = N / Base - 1;
  }
  Out += FinalDigits[N];
}

bool ReadNumber(std::string_view Data, size_t& P, uint64_t& N) {
  int More[MaxNumberDigits];
  size_t Count = 0;
  for (;;) {
    // Checked before each digit, so More cannot overflow; on failure P may already have moved past
    // some digits.
    if (P >= Data.size() || Count == MaxNumberDigits) return false;
    const int F = DigitValue(FinalDigits, Data[P]);
    if (F >= 0) {
      ++P;
      N = uint64_t(F);
      break;
    }
    const int M = DigitValue(MoreDigits, Data[P]);
    if (M < 0) return false;
    More[Count++] = M;
    ++P;
  }
  while (Count > 0) N = uint64_t(More[--Count]) + Base * (N + 1);
  return true;
}

void AppendEscaped(std::string& Out, std::string_view Text) {
  for (const char Ch : Text) {
    const auto C = static_cast<unsigned char>(Ch);
    if (C == ' ') {
      Out += '_';
    } else if (C > 32 && C < 127 && C != '"' && C != '\\' && C != '[' && C != ']' && C != '_' &&
               C != '~' && C != TextEnd) {
      Out += Ch;
    } else {
      Out += '~';
      // Upper-case digits keep an escaped byte apart from the lower-case slot letters: "[" becomes
      // "~5B".
      Out += Hex[C >> 4];
      Out += Hex[C & 15];
    }
  }
}
