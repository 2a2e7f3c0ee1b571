/*
 * Short console steps shared by the dialogues.
 */
#include "menu/screens/console_helpers.h"

#include "platform/console_window.h"
#include "core/vorlane.h"

void Bell() {
  ConsoleWriteChar('\a');
  ConsoleFlush();
}

bool AnswerYes() {
  ShortStr<3> Answer = ConsoleReadLine(3);
  CleanBlanks(Answer);
  // Emptiness is tested first because At(1) needs a character; Enter alone therefore means no.
  return !Answer.Empty() && (Answer.At(1) == 'y' || Answer.At(1) == 'Y');
}

void WaitForEnter() {
  ConsoleEndLine();
  ConsoleWrite(" Press Enter to continue... ");
  ConsoleReadLine(255);
}
