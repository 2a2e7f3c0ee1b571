#include "console/overtype_edit.h"

#include <string>

#include "textutil/printable_text.h"
#include "platform/console_window.h"
#include "textutil/misc_unit.h"

void OvertypeEdit(std::string_view Title, ShortStr<63>& Value) {
  OvertypeEdit(Title, Value, DrawHint());
}

void OvertypeEdit(std::string_view Title, ShortStr<63>& Value, int HintDraw) {
  const ShortStr<63> Saved = Value;
  std::string_view Hint;
  ConsoleEndLine();
  ConsoleWrite(" Underwrite with changes or press Enter to accept.");
  ConsoleEndLine();
  if (HintDraw == 10) {
    ConsoleEndLine();
    ConsoleWrite(" (truncate from a mid-point with a row of *** to end)");
    ConsoleEndLine();
  }
  // The prompt is as wide as " <title> > ", so the answer's first character stands under the
  // value's first character.
  const std::string Under(Title.empty() ? 1 : Title.size(), ' ');
  for (;;) {
    ConsoleEndLine();
    ConsoleWrite(" ");
    ConsoleWrite(Title);
    ConsoleWrite(" > ");
    ConsoleWrite(PrintableText(Value));
    ConsoleWrite(Hint);
    ConsoleEndLine();
    Hint = " (press Enter if ok)";
    ConsoleWrite(" ");
    ConsoleWrite(Under);
    ConsoleWrite(" > ");
    ShortStr<63> Answer(ConsoleReadLine(63));

    const int N = Answer.Len;
    if (N == 0) return;
    if (N == 1 && (Answer.At(1) == '*' || Answer.At(1) == 'Q' || Answer.At(1) == 'q')) {
      Value = Answer.At(1) == '*' ? "*" : "Q";
      return;
    }
    // A full name with a three-letter extension, shorter than the value, also erases the
    // rest of the old value.
    if (N >= 4 && Value.Len > N && Answer.At(N - 3) == '.') FitLenWith(Answer, Value.Len, '*');
    // Blanks typed at the end erase the characters above them.
    for (int I = N; I >= 1 && Answer.At(I) == ' '; --I) Answer.At(I) = '*';

    const int L = Value.Len > Answer.Len ? Value.Len : Answer.Len;
    FitLen(Value, int16_t(L));
    FitLen(Answer, int16_t(L));
    for (int I = 1; I <= L; ++I) {
      const char A = Answer.At(I);
      if (A == '*') {
        Value.At(I) = ' ';
      } else if (A != ' ') {
        Value.At(I) = A;
      }
    }
    CleanBlanks(Value);
    if (Value.Empty()) Value = Saved;
  }
}
