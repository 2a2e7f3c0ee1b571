#pragma once
// Move text decoding, renumbering and wrapping.
#include "codec/work_rec.h"

void DecodeMoveLine(WorkRec& Work, int G);
void RenumberMoves(WorkRec& Work);
