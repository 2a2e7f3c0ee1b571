#pragma once
// Code-indexed copies of both dictionaries, and the code-byte sets.
#include "codec/work_rec.h"

void BuildDecodeTables(WorkRec& Work);

// Sorts rows Lo to Hi (counted from 1: row k at Table[k - 1]) by code: page, then low byte.
void SortByCode(TagEntry* Table, int Lo, int Hi);
void SortByCode(MoveEntry* Table, int Lo, int Hi);
