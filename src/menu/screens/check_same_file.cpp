#include "menu/screens/menu_screens.h"
#include "menu/screens/console_helpers.h"
#include "platform/console_window.h"
#include "platform/file_system.h"
#include "core/vorlane.h"

namespace {
// Names that differ only in letter case count as one file, as they do on many systems; other
// spellings of one file ("./c.pgn", a link) are found by the file system.
bool OneFile(std::string_view A, std::string_view B) {
  return CompareNoCase(A, B) == 0 || SameFile(A, B);
}
}  // namespace

bool CheckSameFile(const RunRec& Run) {
  const bool Pack = Run.Mode == ModePack;
  const std::string_view Input = Pack ? Run.PgnInput.View() : Run.PackedInput.View();
  const std::string_view Output = Pack ? Run.PackedOutput.View() : Run.PgnOutput.View();
  // The settings are saved after the pass, over whatever the pass wrote there.
  if (OneFile(Output, IniFileName)) {
    Bell();
    ConsoleEndLine();
    ConsoleWrite(" Output file same as settings file ");
    ConsoleWrite(IniFileName);
    ConsoleWrite(": choose another name");
    ConsoleEndLine();
    return false;
  }
  if (!OneFile(Input, Output)) return true;
  Bell();
  ConsoleEndLine();
  ConsoleWrite(" Output file same as input file. Continue? y/n > ");
  return AnswerYes();
}
