#include "driver/work_rec.h"

#include "textutil/misc_unit.h"

namespace {
// The bytes that may not stand literally in a text: the page bytes, NUL, and every low byte
// that the dictionary's codes use.
template <typename RowFn>
ByteSet ReservedBytes(int Rows, RowFn Row) {
  ByteSet Set;
  for (int I = 1; I <= Rows; ++I) Set.set(Row(I).Low);
  for (int B = 0; B <= 3; ++B) Set.set(size_t(B));
  return Set;
}
}  // namespace

void InitWorkRec(WorkRec& Work) {
  Work.TokenTemplate = " ";
  FitLen(Work.TokenTemplate, 63);
  Work.BufSize = BufSizeBytes;
  Work.GameBuf = std::make_unique<char[]>(Work.BufSize);
  Work.OutBuf = std::make_unique<char[]>(Work.BufSize);
  Work.MoveReservedBytes = ReservedBytes(MoveTableSize, MoveRow);
  Work.TagReservedBytes = ReservedBytes(TagTableSize, TagRow);
  Work.GameList = std::make_unique<std::unique_ptr<GameRec>[]>(MaxGames);
}
