// Temporary menu until the settings menu lands: the defaults, "1 u" / "1 p" to switch the
// mode, Enter to start the pass. The real menu replaces this file.
#include "console/run_menu.h"

#include "platform/console_window.h"
#include "textutil/misc_unit.h"

void RunMenu(WorkRec&, RunRec& Run) {
  SetDefaultSettings(Run);
  for (;;) {
    ConsoleEndLine();
    ConsoleWrite("       Change item number? > ");
    ShortStr<63> Answer = ConsoleReadLine(63);
    CleanBlanks(Answer);
    if (Answer.Empty()) return;
    if (Answer == "1 u" || Answer == "1 U") Run.Mode = ModeUnpack;
    if (Answer == "1 p" || Answer == "1 P") Run.Mode = ModePack;
  }
}
