#include <string>

#include "menu/screens/error_screens.h"
#include "platform/console_window.h"
#include "platform/process_end.h"
#include "platform/text_file.h"
#include "core/vorlane.h"

void FatalError(std::string_view Msg) {
  ConsoleEndLine();
  ConsoleWrite("Terminating Error: ");
  ConsoleWrite(Msg);
  ConsoleEndLine();
  ConsoleWrite("Press Enter to Halt...");
  ConsoleFlush();
  const std::string Answer = ConsoleReadLine(5);
  // Enter alone halts quietly and leaves the console as it is; anything typed asks for the
  // error window.
  if (Answer.empty()) EndProcess(0);
  ShowErrorWindow(Msg);
}

void FatalIoError(int16_t Location) {
  FatalError(std::string("unexpected i/o error: ") + ZeroPadded(Location, 3).Str());
}

void CheckIo(int16_t Location) {
  if (IoResult() == 0) return;
  FatalIoError(Location);
}

void CheckIoAt(int16_t Location) {
  const int Status = IoResult();
  if (Status == 0) return;
  ShowErrorWindow("An I/O error has occurred at " + std::to_string(Location) +
                  ". The result code is " + std::to_string(Status));
}

void EndProgram(int Code) {
  CloseConsoleWindow();
  EndProcess(Code);
}
