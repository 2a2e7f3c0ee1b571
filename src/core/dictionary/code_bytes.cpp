/*
 * Gathers each dictionary's reserved bytes from its rows' low bytes.
 */
#include "core/dictionary/code_bytes.h"

#include "core/dictionary/tag_table.h"

ByteSet CollectMoveReservedBytes() {
  ByteSet Set;
  for (int I = 1; I <= MoveTableSize; ++I) Set.set(MoveRow(I).Low);
  // Valid low bytes start at 4, so no row adds these.
  for (int B = 0; B <= 3; ++B) Set.set(B);
  return Set;
}

ByteSet CollectTagReservedBytes() {
  ByteSet Set;
  for (int I = 1; I <= TagTableSize; ++I) Set.set(TagRow(I).Low);
  for (int B = 0; B <= 3; ++B) Set.set(B);
  return Set;
}
