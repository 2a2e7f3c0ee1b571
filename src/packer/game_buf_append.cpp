#include "packer/game_buf_append.h"

#include "packer/read_pgn_line.h"

bool RefuseLongSection(const WorkRec& Work, PassEnd& End) {
  return Refuse(End, SectionTooLongMsg(), Work.CurLine, Work.LineNo);
}
