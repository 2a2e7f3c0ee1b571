#include "console/menu_screens.h"
#include "driver/console_helpers.h"
#include "platform/console_window.h"

namespace {
void Lines(std::initializer_list<std::string_view> Texts) {
  for (const auto Text : Texts) {
    ConsoleWrite(Text);
    ConsoleEndLine();
  }
}
}  // namespace

void ShowHelp() {
  ConsoleClear();
  Lines({" Vorlane has just two process modes: Pack and Unpack; set the file",
         " names accordingly. The program is limited to packing chess games in",
         " PGN format. The games cannot contain annotations. The purpose of",
         " game packing is to reduce EMail transmission costs and save on",
         " archive space."});
  ConsoleEndLine();
  // Figures from tools/measure_compression.sh over the real collections in the corpus.
  Lines({" Compression: packing alone makes a file of roughly half the size of",
         " the PGN it came from. The packed file is meant to be compressed",
         " further by an archiver such as gzip; it then still needs less space",
         " than the gzipped PGN. Long event and player names pack least, since",
         " only the words of the built-in dictionary become codes. Unpacking",
         " gives the games back in a standard layout, not byte for byte: move",
         " numbers and line breaks are made anew."});
  ConsoleEndLine();
  WaitForEnter();
  ConsoleEndLine();
  Lines({" Shortcuts: 1). in the main menu, an option value can be typed immediately",
         " following the option number, eg, '3 trial.txt'; 2). the file extension",
         " can often be omitted when entering input file names."});
  WaitForEnter();
}
