/*
 * Prints the four menu items with their current values, where the mode decides which pair of file
 * names stands behind items 3 and 4.
 */
#include <string>

#include "menu/screens/menu_screens.h"
#include "core/vorlane.h"
#include "platform/console_window.h"

// A mode other than ModePack reads as unpack, so a stored 0 also shows "u (Unpack PGN)".
std::string_view ModeLabel(int16_t Mode) {
  return Mode == ModePack ? "p (Pack PGN)" : "u (Unpack PGN)";
}

std::string_view YesNoLabel(uint8_t ClearIni) { return ClearIni ? "y (yes)" : "n (no)"; }

namespace {
void Item(std::string_view Label, std::string_view Value) {
  ConsoleWrite(std::string(13, ' '));
  ConsoleWrite(Label);
  ConsoleWrite(Value);
  ConsoleEndLine();
}
}  // namespace

void ShowMenu(const RunRec& Run) {
  const bool Pack = Run.Mode == ModePack;
  ConsoleEndLine();
  Item("Process         1 : ", ModeLabel(Run.Mode));
  Item("Clear INI       2 : ", YesNoLabel(Run.ClearIni));
  ConsoleEndLine();
  if (Pack) {
    // A name loaded from the settings file is checked only for length and may hold control bytes,
    // so it goes through PrintableText.
    Item("PGN input       3 : ", PrintableText(Run.PgnInput));
    Item("Packed output   4 : ", PrintableText(Run.PackedOutput));
  } else {
    Item("Packed input    3 : ", PrintableText(Run.PackedInput));
    Item("PGN output      4 : ", PrintableText(Run.PgnOutput));
  }
}
