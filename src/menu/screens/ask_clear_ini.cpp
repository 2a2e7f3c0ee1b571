/*
 * Settles the clear flag by letter: an answer passed in is judged first, and the prompt appears
 * only when there is none or it was refused.
 */
#include "menu/screens/item_editors.h"
#include "platform/console_window.h"
#include "core/vorlane.h"

uint8_t AskClearIni(uint8_t Current, std::string_view Answer) {
  ShortStr<63> Choice(Answer);
  for (;;) {
    if (Choice.Empty()) {
      ConsoleEndLine();
      ConsoleWrite(" If Clear INI = yes, the program will skip reqular processing and");
      ConsoleEndLine();
      ConsoleWrite(" erase the INI file, allowing defaults to appear with the next startup.");
      ConsoleEndLine();
      ConsoleEndLine();
      ConsoleWrite(" Clear INI? y/n > ");
      Choice = ConsoleReadLine(63);
      CleanBlanks(Choice);
      if (Choice.Empty()) return Current;
    }
    const char First = Choice.At(1);
    if (First == 'Y' || First == 'y') return 1;
    if (First == 'N' || First == 'n') return 0;
    ConsoleWrite(" choice not valid");
    ConsoleEndLine();
    // Emptying Choice brings up the prompt next round; otherwise the same refused letter would be
    // judged again without end.
    Choice = "";
  }
}
