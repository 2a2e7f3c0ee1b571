/*
 * Shows the help in two parts, each held on screen until the user presses Enter. The screen is
 * cleared only once, so the shortcuts appear below the first part. The last wait keeps them
 * readable before RunMenu prints the menu again.
 */
#include "menu/screens/menu_screens.h"
#include "menu/screens/console_helpers.h"
#include "platform/console_window.h"

namespace {
// Writes each text as its own screen line; the blank lines between paragraphs come from ShowHelp.
void Lines(std::initializer_list<std::string_view> Texts) {
  for (const auto Text : Texts) {
    ConsoleWrite(Text);
    ConsoleEndLine();
  }
}
}  // namespace

// One screen line per source line.
// clang-format off
void ShowHelp() {
  ConsoleClear();
  Lines({" Vorlane has just two process modes: Pack and Unpack; set the file",
         " names accordingly. The program is limited to packing chess games in",
         " PGN format. The games cannot contain annotations. The purpose of",
         " game packing is to reduce EMail transmission costs and save on",
         " archive space."});
  // The 44% in the next text follows from its two gzip figures: 16.9 / 30.2 is about 0.56, so
  // these numbers must change together.
  ConsoleEndLine();
  // Figures measured with tools/measure_compression.sh (gzip -9) on the collections of the
  // shared corpus that pack whole.
  Lines({" Compression, measured on 14 collections of real games (14747 games,",
         " 10.5 MB of PGN): the packed file is about a third of the PGN's size",
         " (33.5%). It is meant to be compressed further by an archiver: after",
         " gzip -9 the packed files hold 16.9% of the PGN's size, where gzip",
         " alone gives 30.2%; the gzipped packed file is thus 44% smaller than",
         " the gzipped PGN. Long event and player names pack least, since only",
         " the words of the built-in dictionary become codes."});
  ConsoleEndLine();
  WaitForEnter();
  ConsoleEndLine();
  // The first shortcut works because RunMenu hands the whole answer, number and value together, to
  // EditItem.
  Lines({" Shortcuts: 1). in the main menu, an option value can be typed immediately",
         " following the option number, eg, '3 trial.txt'; 2). the file extension",
         " can often be omitted when entering input file names."});
  WaitForEnter();
}
// clang-format on
