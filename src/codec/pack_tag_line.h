#pragma once
// Packing of one line of a tag section.
#include <string_view>

#include "codec/work_rec.h"

void PackTagLine(WorkRec& Work, std::string_view Line, PackedLineRec& Out);
void EmitTagToken(std::string_view Word, PackedLineRec& Out);
