#include "menu/run/run_program.h"

#include <memory>

#include "menu/screens/run_menu.h"
#include "menu/screens/error_screens.h"
#include "menu/run/menu_unpack_run.h"
#include "core/vorlane.h"
#include "menu/run/menu_pack_run.h"
#include "platform/console_window.h"
#include "menu/settings/settings_file.h"

void RunProgram() {
  SetUpConsoleWindow();
  auto Run = std::make_unique<RunRec>();
  RunMenu(*Run);
  // The unpack pass ends on its own screens when it fails; only the pack pass comes back
  // without its work done. Each pass's record is released before the last screen.
  bool Done = true;
  if (Run->Mode == ModePack) {
    const auto Work = std::make_unique<vorlane::PackWork>();
    Done = PackRun(*Work, *Run);
  } else {
    const auto Work = std::make_unique<vorlane::UnpackWork>();
    UnpackRun(*Work, *Run);
  }
  SaveSettings(*Run);
  Run.reset();
  ConsoleEndLine();
  ConsoleWrite(" Done. Press Enter... ");
  ConsoleFlush();
  ConsoleReadLine(255);
  EndProgram(Done ? ExitDone : ExitNotDone);
}
