#pragma once
// The unpack pass: load, build the decode tables, write every game as PGN.
#include "codec/work_rec.h"
#include "settings/run_rec.h"

void UnpackRun(WorkRec& Work, RunRec& Run);
