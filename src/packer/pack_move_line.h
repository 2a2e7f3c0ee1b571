#pragma once
// Packing of one line of move text whose move numbers are gone.
#include <string_view>

#include "driver/work_rec.h"

void PackMoveLine(WorkRec& Work, std::string_view Line, PackedLineRec& Out);
void EmitMoveToken(std::string_view Word, PackedLineRec& Out);
