#pragma once
// Loads the whole packed game file into the game list.
#include "driver/work_rec.h"
#include "settings/run_rec.h"

void LoadPackedFile(WorkRec& Work, RunRec& Run);
