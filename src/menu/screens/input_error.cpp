/*
 * Reports a refused input line with its number, waits for Enter and ends the program.
 */
#include <string>

#include "menu/screens/error_screens.h"
#include "platform/console_window.h"
#include "core/vorlane.h"

void InputError(std::string_view Msg, std::string_view Line, int32_t LineNo) {
  ConsoleWriteChar('\a');
  ConsoleEndLine();
  ConsoleWrite(" Terminating error: ");
  ConsoleWrite(Msg.substr(0, 63));
  ConsoleEndLine();
  ConsoleWrite(" From input line number: " + std::to_string(LineNo));
  ConsoleEndLine();
  ConsoleWrite(" Data shown on following line:");
  ConsoleEndLine();
  ConsoleEndLine();
  // The cut to 255 counts bytes of the line before they are made printable, so the text shown can
  // be longer: one control byte becomes the four columns of \xNN.
  ConsoleWrite(" " + PrintableText(Line.substr(0, 255)));
  ConsoleEndLine();
  ConsoleEndLine();
  ConsoleWrite(" Correct the PGN file with KELMOR.EXE. Games packed by ");
  ConsoleWrite("Vorlane");
  ConsoleWrite(" must");
  ConsoleEndLine();
  ConsoleWrite(" be complete and cannot contain annotations.");
  ConsoleEndLine();
  ConsoleEndLine();
  ConsoleWrite(" Press Enter to quit...");
  ConsoleFlush();
  ConsoleReadLine(255);
  EndProgram();
}
