#include "packer/game_buf_append.h"

#include "packer/read_pgn_line.h"

void StartGameBuf(WorkRec& Work, size_t& Len) {
  Len = 0;
  Work.GameBuf[0] = 0;
}

bool RefuseLongSection(const WorkRec& Work, PassEnd& End) {
  return Refuse(End, SectionTooLongMsg(), Work.CurLine, Work.LineNo);
}
