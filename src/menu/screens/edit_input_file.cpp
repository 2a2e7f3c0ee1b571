/*
 * Alternates the line editor with an existence check. A name that is not found leads to two
 * questions, retry and then default, and declining both ends the program.
 */
#include "menu/screens/item_editors.h"
#include "menu/screens/overtype_edit.h"
#include "core/vorlane.h"
#include "menu/screens/console_helpers.h"
#include "menu/screens/error_screens.h"
#include "platform/console_window.h"
#include "platform/file_system.h"

void EditInputFile(std::string_view Title, ShortStr<63>& Name) {
  // Each retry goes back into the line editor with the rejected name.
  for (;;) {
    if (Name == "*") return;
    OvertypeEdit(Title, Name);
    if (Name == "*" || FileExists(Name)) return;
    ConsoleEndLine();
    ConsoleWrite(" File ");
    ConsoleWrite(PrintableText(Name));
    ConsoleWrite(" could not be found. Try again? y/n > ");
    if (AnswerYes()) continue;
    ConsoleEndLine();
    ConsoleWrite(" Restore default file? y/n > ");
    if (!AnswerYes()) EndProgram();  // nothing is saved
    // The star is only a mark: EditItem replaces it with the default name of the current mode.
    Name = "*";
    return;
  }
}
