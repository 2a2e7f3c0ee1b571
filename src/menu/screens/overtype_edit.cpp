#include "menu/screens/overtype_edit.h"

#include <string>
#include <vector>

#include "platform/console_window.h"
#include "core/vorlane.h"

namespace {

inline constexpr char kEscape = '\x1b';

// The value as the user sees it, one entry per column. A byte shown as \xNN fills several
// columns; Width is their number at the first of them (0 elsewhere), Origin the byte shown.
struct ShownValue {
  std::string Text;
  std::vector<size_t> Width;
  std::vector<size_t> Origin;
};

ShownValue Show(std::string_view Value) {
  ShownValue S;
  for (size_t I = 0; I < Value.size(); ++I) {
    const std::string Cells = PrintableText(Value.substr(I, 1));
    for (size_t C = 0; C < Cells.size(); ++C) {
      S.Width.push_back(C == 0 && Cells.size() > 1 ? Cells.size() : 0);
      S.Origin.push_back(I);
    }
    S.Text += Cells;
  }
  return S;
}

// The columns after the overlay turned back into a name: a \xNN whose columns all still show
// it is its byte again; every other column is the character it now shows, so the name reads
// as the user saw it.
std::string Unshow(std::string_view Value, const ShownValue& Before, const std::string& After) {
  std::string Name;
  for (size_t Col = 0; Col < After.size();) {
    const size_t Width = Col < Before.Text.size() ? Before.Width[Col] : 0;
    if (Width > 0 && After.compare(Col, Width, Before.Text, Col, Width) == 0) {
      Name += Value[Before.Origin[Col]];
      Col += Width;
    } else {
      Name += After[Col++];
    }
  }
  return Name;
}

// One pass's answer laid over the shown value (both as typed and shown, column for column).
std::string Overlay(std::string Shown, std::string Answer) {
  const size_t N = Answer.size();
  // A full name with a three-letter extension, shorter than the value, also erases the
  // rest of the old value.
  if (N >= 4 && Shown.size() > N && Answer[N - 4] == '.') Answer.resize(Shown.size(), '*');
  // Blanks typed at the end erase the characters above them.
  for (size_t I = N; I >= 1 && Answer[I - 1] == ' '; --I) Answer[I - 1] = '*';
  const size_t L = Shown.size() > Answer.size() ? Shown.size() : Answer.size();
  Shown.resize(L, ' ');
  Answer.resize(L, ' ');
  for (size_t I = 0; I < L; ++I) {
    if (Answer[I] == '*') {
      Shown[I] = ' ';
    } else if (Answer[I] != ' ') {
      Shown[I] = Answer[I];
    }
  }
  return Shown;
}

}  // namespace

bool HoldsEscape(std::string_view Answer) { return Answer.find(kEscape) != std::string_view::npos; }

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
  // value's first shown column.
  const std::string Under(Title.empty() ? 1 : Title.size(), ' ');
  for (;;) {
    const ShownValue Shown = Show(Value);
    ConsoleEndLine();
    ConsoleWrite(" ");
    ConsoleWrite(Title);
    ConsoleWrite(" > ");
    ConsoleWrite(Shown.Text);
    ConsoleWrite(Hint);
    ConsoleEndLine();
    Hint = " (press Enter if ok)";
    ConsoleWrite(" ");
    ConsoleWrite(Under);
    ConsoleWrite(" > ");
    const ShortStr<63> Answer(ConsoleReadLine(63));

    const int N = Answer.Len;
    if (N == 0) return;
    if (N == 1 && (Answer.At(1) == '*' || Answer.At(1) == 'Q' || Answer.At(1) == 'q')) {
      Value = Answer.At(1) == '*' ? "*" : "Q";
      return;
    }
    // Cursor and function keys arrive as escape sequences, not as moves along the line.
    if (HoldsEscape(Answer)) {
      ConsoleWrite(CursorKeysRefused);
      ConsoleEndLine();
      continue;
    }
    Value = Unshow(Value, Shown, Overlay(Shown.Text, Answer.Str()));  // cut to 63 characters
    CleanBlanks(Value);
    if (Value.Empty()) Value = Saved;
  }
}
