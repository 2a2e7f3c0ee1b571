// Word access: words are looked for in a clean copy, so runs of blanks and tabs separate them
// and the caller's text is never changed.
#include "core/textutil/misc_unit.h"
#include "core/textutil/text_bounds.h"

ShortStr<255> GetWord(std::string_view S, int16_t N) {
  ShortStr<255> Copy(AsShortText(S));
  CleanBlanks(Copy);
  if (Copy.Empty()) return {};
  const std::string_view Text = Copy.View();
  int16_t W = 1, P = 0;
  for (int16_t K = 1; K <= N; ++K) {
    P = FindCharFrom(' ', int16_t(P + 1), Text);
    if (P == -1) {
      if (K == N) return ShortStr<255>(Text.substr(size_t(W - 1)));
      break;
    }
    if (K == N) return ShortStr<255>(Text.substr(size_t(W - 1), size_t(P - W)));
    W = int16_t(P + 1);
  }
  return {};
}

int16_t WordCount(std::string_view S) {
  ShortStr<255> Copy(AsShortText(S));
  CleanBlanks(Copy);
  if (Copy.Empty()) return 0;
  return int16_t(CountChar(' ', Copy) + 1);
}
