#pragma once
// The pack pass: reads a PGN file game by game and writes the packed game file.
#include <string_view>

#include "driver/work_rec.h"
#include "settings/run_rec.h"

// True when the packed file was written; false after " Could not find" or " Could not write to".
bool PackRun(WorkRec& Work, RunRec& Run);
void ReadTagSection(WorkRec& Work);
void ReadMoveSection(WorkRec& Work);
bool EndsWithResult(std::string_view Line);
// True for a line that begins with "1.": the first line of every move text.
bool BeginsMoveText(std::string_view Line);
