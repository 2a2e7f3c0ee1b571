#include "console/menu_screens.h"
#include "driver/console_helpers.h"
#include "platform/console_window.h"
#include "textutil/misc_unit.h"

bool CheckSameFile(const RunRec& Run) {
  // Names are compared as typed: two spellings of one path are not detected.
  const bool Same = Run.Mode == ModePack ? CompareNoCase(Run.PgnInput, Run.PackedOutput) == 0
                                         : CompareNoCase(Run.PackedInput, Run.PgnOutput) == 0;
  if (!Same) return true;
  Bell();
  ConsoleEndLine();
  ConsoleWrite(" Output file same as input file. Continue? y/n > ");
  return AnswerYes();
}
