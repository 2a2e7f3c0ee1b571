/*
 * Loads the stored settings or the defaults, then loops: the menu is shown and one answer either
 * quits, starts, shows help or edits the record in place. An empty answer leaves the loop only
 * once CheckSameFile returns true. After that, a set ClearIni ends the program here instead of
 * returning to the caller.
 */
#include "menu/screens/run_menu.h"

#include "menu/screens/item_editors.h"
#include "menu/screens/menu_screens.h"
#include "menu/screens/console_helpers.h"
#include "menu/screens/error_screens.h"
#include "platform/console_window.h"
#include "platform/file_system.h"
#include "platform/text_file.h"
#include "menu/settings/settings_file.h"
#include "core/vorlane.h"

void RunMenu(RunRec& Run) {
  if (!LoadSettings(Run)) SetDefaultSettings(Run);
  ShowBanner();
  bool Done = false;
  do {
    ShowMenu(Run);
    ConsoleEndLine();
    ConsoleWrite("       Change item number? > ");
    ShortStr<63> Answer(ConsoleReadLine(63));
    CleanBlanks(Answer);
    ReplaceFirst(" ", " : ", Answer);  // "3 : games.pgn" reads as "3 games.pgn"
    // The length test matters: "Quit" does not end the program but goes on to EditItem.
    if (Answer.Len == 1 && (Answer.At(1) == '0' || Answer.At(1) == 'Q' || Answer.At(1) == 'q'))
      EndProgram();  // nothing is saved
    if (Answer.Empty()) {
      Done = CheckSameFile(Run);
    } else if (Answer.At(1) == 'H' || Answer.At(1) == 'h') {
      ShowHelp();
    } else {
      EditItem(Answer, Run);
    }
  } while (!Done);

  if (Run.ClearIni) {
    // A missing file is as good as a deleted one.
    const bool Gone = DeleteFile(IniFileName) || !PathPresent(IniFileName);
    ConsoleEndLine();
    ConsoleWrite(" ");
    ConsoleWrite(IniFileName);
    ConsoleWrite(Gone ? " deleted" : " could not be deleted");
    ConsoleEndLine();
    Delay(15);
    EndProgram(Gone ? ExitDone : ExitNotDone);
  }
  // Cleaning comes first because SaveSettings encodes the record's raw bytes, and leftovers behind
  // a short name would be stored too.
  CleanRunRec(Run);
  SaveSettings(Run);
}
