#pragma once
// Code-indexed copies of both dictionaries, and the code-byte sets.
#include <string_view>

#include "core/codec/decode_tables_rec.h"

// What BuildDecodeTables gives for a dictionary whose codes do not fill its code space
// exactly (never a shipped one): it runs out of low bytes, or its codes leave a gap.
inline constexpr char CodePastPageFault[] = "logic #4261";
inline constexpr char CodeOutOfOrderFault[] = "logic #4262";

// Fills both decode tables from the dictionaries. Empty, or one of the faults above.
[[nodiscard]] std::string_view BuildDecodeTables(DecodeTablesRec& Tables);

// Sorts rows Lo to Hi (counted from 1: row k at Table[k - 1]) by code: page, then low byte.
void SortByCode(TagEntry* Table, int Lo, int Hi);
void SortByCode(MoveEntry* Table, int Lo, int Hi);
