/*
 * Gathers the reserved bytes and code low bytes of both dictionaries on the first call; concurrent
 * first callers wait for that one static to be built.
 */
#include "core/codec/code_bytes_rec.h"

#include "core/dictionary/code_bytes.h"
#include "core/dictionary/move_table.h"
#include "core/dictionary/tag_table.h"

namespace {

CodeBytesRec CollectCodeBytes() {
  CodeBytesRec C;
  C.MoveReservedBytes = CollectMoveReservedBytes();
  C.TagReservedBytes = CollectTagReservedBytes();
  // Rows count from 1.
  for (int I = 1; I <= MoveTableSize; ++I) C.MoveCodeBytes.set(MoveRow(I).Low);
  for (int I = 1; I <= TagTableSize; ++I) C.TagCodeBytes.set(TagRow(I).Low);
  return C;
}

}  // namespace

const CodeBytesRec& DictionaryCodeBytes() {
  static const CodeBytesRec Bytes = CollectCodeBytes();
  return Bytes;
}
