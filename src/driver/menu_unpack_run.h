#pragma once
// The menu's unpack run: the named packed input to the named PGN output, with the menu's
// progress dots, version question, error screens and report.
#include "codec/work_rec.h"
#include "settings/run_rec.h"

void UnpackRun(WorkRec& Work, RunRec& Run);
