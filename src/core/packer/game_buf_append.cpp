/*
 * Records a too-long section in End, with the reader's current line and number.
 */
#include "core/packer/game_buf_append.h"

#include "core/packer/read_pgn_line.h"

bool RefuseLongSection(const LineReaderRec& Work, PassEnd& End) {
  return Refuse(End, RefusalKind::SectionTooLong, Work.CurLine, Work.LineNo);
}
