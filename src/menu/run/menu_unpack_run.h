#pragma once
// The menu's unpack run: the named packed input to the named PGN output, with the menu's
// progress dots, version question, error screens and report.
#include "core/vorlane.h"
#include "menu/settings/run_rec.h"

void UnpackRun(vorlane::UnpackWork& Work, RunRec& Run);
