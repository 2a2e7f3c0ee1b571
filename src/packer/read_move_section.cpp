#include "packer/pack_run.h"

#include "driver/error_screens.h"
#include "packer/blank_move_numbers.h"
#include "packer/game_buf_append.h"
#include "packer/pack_move_line.h"
#include "packer/read_pgn_line.h"

// A move text runs up to its result line or the end of the file; empty lines inside it add
// nothing.
void ReadMoveSection(WorkRec& Work) {
  ShortStr<255>& Line = Work.CurLine;
  if (Line.Len < 2 || Line.At(1) != '1' || Line.At(2) != '.') {
    InputError("Error #7352", Line, Work.LineNo);
  }
  if (Work.AtEof && !EndsWithResult(Line)) InputError("Error #7353", Line, Work.LineNo);
  size_t Len;
  StartGameBuf(Work, Len);
  for (bool First = true;; First = false) {
    if (!First) ReadPgnLine(Work);
    if (!StripMoveNumbers(Line, Work.MoveReservedBytes)) {
      BlankMoveNumbers(Line, Work.MoveReservedBytes);  // the line as it stands at the bad byte
      InputError("Game contains unknown characters", Line, Work.LineNo);
    }
    PackMoveLine(Work, Line, Work.PackedLine);
    AppendToGameBuf(Work, Len);
    if (EndsWithResult(Line) || Work.AtEof) return;
  }
}
