/*
 * Readies a fresh working record: its buffers, reserved-byte sets and empty game list.
 */
#include "core/codec/work_rec.h"

#include "core/dictionary/code_bytes.h"
#include "core/textutil/misc_unit.h"

void InitWorkRec(WorkRec& Work) {
  Work.TokenTemplate = " ";
  FitLen(Work.TokenTemplate, 63);
  Work.BufSize = BufSizeBytes;
  // make_unique zeroes the array, so each buffer starts as an empty NUL-terminated text.
  Work.GameBuf = std::make_unique<char[]>(Work.BufSize);
  Work.OutBuf = std::make_unique<char[]>(Work.BufSize);
  Work.MoveReservedBytes = CollectMoveReservedBytes();
  Work.TagReservedBytes = CollectTagReservedBytes();
  Work.GameList = std::make_unique<std::unique_ptr<GameRec>[]>(MaxGames);
}
