#pragma once
// Code-indexed copies of both dictionaries, for the two-step decoders.
#include <memory>

#include "core/dictionary/move_table.h"
#include "core/dictionary/tag_table.h"

// Null until BuildDecodeTables fills them.
struct DecodeTablesRec {
  std::unique_ptr<MoveEntry[]> MoveDecodeTable;  // DecodeTableRows rows; row k at [k - 1]
  std::unique_ptr<TagEntry[]> TagDecodeTable;    // DecodeTableRows rows; row k at [k - 1]
};
