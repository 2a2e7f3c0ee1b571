#include "packer/game_buf_append.h"

#include <cstring>

#include "dictionary/packed_format.h"
#include "packer/read_pgn_line.h"

void StartGameBuf(WorkRec& Work, size_t& Len) {
  Len = 0;
  Work.GameBuf[0] = 0;
}

bool AppendToGameBuf(WorkRec& Work, size_t& Len, PassEnd& End) {
  const size_t N = Work.PackedLine.Len;
  static_assert(MaxPackedSection < BufSizeBytes);
  if (Len + N > size_t(MaxPackedSection)) {
    return Refuse(End, SectionTooLongMsg(), Work.CurLine, Work.LineNo);
  }
  std::memcpy(Work.GameBuf.get() + Len, Work.PackedLine.Ch, N);
  Len += N;
  Work.GameBuf[Len] = 0;
  return true;
}
