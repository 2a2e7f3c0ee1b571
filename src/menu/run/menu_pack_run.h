#pragma once
// The menu's pack run: the named PGN file packed into the named packed game file.
#include "core/vorlane.h"
#include "menu/settings/run_rec.h"

// True when the packed file was written; false after " Could not find" or " Could not write to".
// A refused line ends on the input-data error screen, a failed read on the fatal screen.
bool PackRun(vorlane::PackWork& Work, RunRec& Run);
