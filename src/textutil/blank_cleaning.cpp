// Bringing a text into clean form. Every PGN line read passes here, so the test is one pass
// and the squeeze works in place, moving characters only after its first change.
#include "textutil/misc_unit.h"
#include "textutil/text_bounds.h"

bool IsBlankClean(std::string_view S) {
  S = AsShortText(S);
  if (S.empty()) return true;
  if (S.front() == ' ' || S.back() == ' ') return false;
  char Prev = 0;
  for (char C : S) {
    if (C == '\t' || (C == ' ' && Prev == ' ')) return false;
    Prev = C;
  }
  return true;
}

void SqueezeBlanks(StrRef S) {
  const int Len = TextLen(S);
  if (Len == 0) return;
  bool PrevBlank = true;  // set at the start, so that leading blanks are dropped
  bool Compacting = false;
  int Write = 0;
  for (int Read = 0; Read < Len; ++Read) {
    char C = S.Ch[Read];
    if (C == '\t') {
      C = ' ';
      Compacting = true;
    }
    if (C == ' ' && PrevBlank) {
      Compacting = true;
      continue;
    }
    if (Compacting) S.Ch[Write] = C;
    ++Write;
    PrevBlank = C == ' ';
  }
  if (!Compacting && !PrevBlank) return;
  if (Write > 0 && S.Ch[Write - 1] == ' ') --Write;  // a single trailing blank
  *S.Len = uint8_t(Write);
}

void CleanBlanks(StrRef S) {
  if (!IsBlankClean(TextView(S))) SqueezeBlanks(S);
}
