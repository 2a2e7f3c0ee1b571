#include "menu/screens/item_editors.h"
#include "platform/console_window.h"
#include "core/vorlane.h"

int16_t AskMode(int16_t Current, std::string_view Answer) {
  ShortStr<63> Choice(Answer);
  CleanUpper(Choice);
  // A choice that is not valid asks again with the full prompt, as often as needed.
  for (;;) {
    if (Choice.Empty()) {
      ConsoleEndLine();
      ConsoleWrite("   p - Pack (PGN --> VRZ)");
      ConsoleEndLine();
      ConsoleWrite("   u - Unpack (VRZ --> PGN)");
      ConsoleEndLine();
      ConsoleWrite(" > ");
      Choice = ConsoleReadLine(63);
      CleanUpper(Choice);
      if (Choice.Empty()) return Current;
    }
    if (Choice.At(1) == 'P') return ModePack;
    if (Choice.At(1) == 'U') return ModeUnpack;
    ConsoleWrite(" choice not valid");
    ConsoleEndLine();
    Choice = "";
  }
}
