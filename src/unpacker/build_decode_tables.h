#pragma once
// Code-indexed copies of both dictionaries, and the code-byte sets.
#include "driver/work_rec.h"

void BuildDecodeTables(WorkRec& Work);
