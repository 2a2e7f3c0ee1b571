#pragma once
// The pack pass: reads a PGN file game by game and writes the packed game file.
#include <string_view>

#include "codec/ends_with_result.h"
#include "codec/work_rec.h"
#include "settings/run_rec.h"

// True when the packed file was written; false after " Could not find" or " Could not write to".
bool PackRun(WorkRec& Work, RunRec& Run);
void ReadTagSection(WorkRec& Work);
void ReadMoveSection(WorkRec& Work);
