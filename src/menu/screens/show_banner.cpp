/*
 * Prints the title screen line by line, ending with the hint for the menu that follows.
 */
#include <string>

#include "menu/screens/menu_screens.h"
#include "core/vorlane.h"
#include "platform/console_window.h"

namespace {
void Line(std::string_view Text) {
  ConsoleWrite(Text);
  ConsoleEndLine();
}
}  // namespace

void ShowBanner() {
  const std::string Indent(11, ' ');
  Line("");
  // The name starts behind 11 + 15 = 26 blanks, which sets it roughly above the middle of the
  // 39-character rule below.
  Line(Indent + std::string(15, ' ') + "Vorlane");
  Line(Indent + "             Version " + std::string(ProgramVersion));
  Line("       Pack and Unpack PGN Chess Game Collection Files");
  Line("");
  Line(Indent + "Copyright (c) 2026 the Vorlane developers.");
  Line(Indent + "Free to use, copy and share; no warranty.");
  Line(Indent + std::string(39, '_'));
  Line("");
  Line(" Enter H or help, or item you want changed. When ready, press Enter..");
}
