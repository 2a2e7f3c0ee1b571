#pragma once
// Tag section decoding: codes back to words, then one tag per line.
#include "driver/work_rec.h"

void DecodeTagLine(WorkRec& Work, int G);
void RestoreTagLines(WorkRec& Work);
