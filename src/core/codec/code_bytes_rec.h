#pragma once
// The byte sets both dictionaries give: bytes no input text may hold literally, and the code
// low bytes.
#include "core/dictionary/token_code.h"

struct CodeBytesRec {
  ByteSet MoveReservedBytes;
  ByteSet TagReservedBytes;
  ByteSet MoveCodeBytes;  // the low byte of every move dictionary row
  ByteSet TagCodeBytes;   // the low byte of every tag dictionary row
};

// Computed once from the dictionaries and never written after: every worker reads the same.
const CodeBytesRec& DictionaryCodeBytes();
