#include <string>

#include "driver/error_screens.h"
#include "platform/console_window.h"

namespace {
// The offending line comes from a file the user may not trust: control bytes, DEL and bytes
// above 127 are shown as \xNN, so the terminal sees only printable text and the user sees
// exactly which byte is wrong.
std::string Printable(std::string_view Line) {
  static const char Hex[] = "0123456789ABCDEF";
  std::string Out;
  Out.reserve(Line.size());
  for (const char C : Line) {
    const unsigned char B = static_cast<unsigned char>(C);
    if (B < 32 || B >= 127) {
      Out += "\\x";
      Out += Hex[B >> 4];
      Out += Hex[B & 15];
    } else {
      Out += C;
    }
  }
  return Out;
}
}  // namespace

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
  ConsoleWrite(" " + Printable(Line.substr(0, 255)));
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
