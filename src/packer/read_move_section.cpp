#include "packer/pack_run.h"

#include <string_view>

#include "driver/error_screens.h"
#include "packer/blank_move_numbers.h"
#include "packer/game_buf_append.h"
#include "packer/pack_move_line.h"
#include "packer/read_pgn_line.h"

namespace {
// A result ends the move text as the last word of its line. One before that would come back
// from the unpacker wherever its line breaks fall, possibly at the end of a line, where it
// would end the move text early when the unpacked file is packed again: it is refused.
constexpr char InnerResultMsg[] = "Result before the end of the move text";

bool HoldsInnerResult(std::string_view Line) {
  for (size_t Start = 0;;) {
    const size_t End = Line.find(' ', Start);
    if (End == std::string_view::npos) return false;
    const std::string_view Word = Line.substr(Start, End - Start);
    if (Word == "1-0" || Word == "0-1" || Word == "1/2-1/2") return true;
    Start = End + 1;
  }
}
}  // namespace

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
    if (HoldsInnerResult(Line)) InputError(InnerResultMsg, Line, Work.LineNo);
    PackMoveLine(Work, Line, Work.PackedLine);
    AppendToGameBuf(Work, Len);
    if (EndsWithResult(Line) || Work.AtEof) return;
  }
}
