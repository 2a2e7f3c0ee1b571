/*
 * Alternates the line editor with a test that the name can be written, until a name passes or the
 * star mark stands for the default. An existing file passes too, after a warning.
 */
#include "menu/screens/file_checks.h"
#include "menu/screens/item_editors.h"
#include "menu/screens/overtype_edit.h"
#include "core/vorlane.h"
#include "menu/screens/console_helpers.h"
#include "menu/screens/error_screens.h"
#include "platform/console_window.h"

void EditOutputFile(std::string_view Title, ShortStr<63>& Name) {
  for (;;) {
    if (Name == "*") return;
    OvertypeEdit(Title, Name);
    if (Name == "*") return;
    bool Exists = false;
    if (FileCreatable(Name, Exists)) {
      if (Exists) {
        // Only a warning: the run will overwrite the file.
        Bell();
        ConsoleEndLine();
        ConsoleWrite(" Warning: file ");
        ConsoleWrite(PrintableText(Name));
        ConsoleWrite(" already exists");
        ConsoleEndLine();
      }
      return;
    }
    ConsoleEndLine();
    // The editor restores the old value when an edit leaves nothing, so an empty name gets here
    // only if it came in empty and was accepted with Enter.
    if (Name.Empty()) {
      ConsoleWrite(" Type an * to clear a file name. Try again ? y/n > ");
    } else {
      ConsoleWrite(" File ");
      ConsoleWrite(PrintableText(Name));
      ConsoleWrite(" has bad path. Try again? y/n > ");
    }
    if (AnswerYes()) continue;
    ConsoleEndLine();
    ConsoleWrite(" Restore default file? y/n > ");
    if (!AnswerYes()) EndProgram();
    Name = "*";
    return;
  }
}
