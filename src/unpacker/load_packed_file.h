#pragma once
// Loads the whole packed game file into the game list.
#include <string>

#include "codec/work_rec.h"
#include "settings/run_rec.h"

// The writer ends every file with CR LF and writes a move line after every tag line, so a
// file that ends otherwise was cut short.
inline constexpr char CutShortMsg[] = "input cut short since it was created";

// How a load ended. Games 1 to GameCount are whole (both lines stored) either way. Damage is
// empty when the whole file loaded, else the message that ends the run; PastVersionLine tells
// whether the games before the damage are worth writing (the file began as a packed file).
struct LoadOutcome {
  std::string Damage;
  bool PastVersionLine = false;
};

// Reads the open file In to its end, and closes it. Asks the user when the version line
// differs, and ends the program when the user declines.
LoadOutcome LoadPackedFile(WorkRec& Work, TextFile& In);
