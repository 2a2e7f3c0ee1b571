#include <string>

#include "menu/screens/error_screens.h"
#include "platform/console_window.h"
#include "platform/dialog_window.h"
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

void CheckIoAt(int Error, int16_t Location) {
  if (Error == 0) return;
  ShowErrorWindow("An I/O error has occurred at " + std::to_string(Location) +
                  ". The result code is " + std::to_string(Error));
}

namespace {
// The error window's title, and the most of a message it holds.
constexpr char ErrorWindowTitle[] = "Vorlane [FATALD]";
constexpr size_t ErrorWindowText = 255;
}  // namespace

void ShowErrorWindow(std::string_view Msg) {
  ShowDialogBox(ErrorWindowTitle, Msg.substr(0, ErrorWindowText));
  EndProcess(999);
}

void EndProgram(int Code) {
  CloseConsoleWindow();
  EndProcess(Code);
}
