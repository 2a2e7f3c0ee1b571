#include "packer/read_sections.h"

#include <string>
#include <string_view>

#include "codec/blank_move_numbers.h"
#include "packer/game_buf_append.h"
#include "codec/pack_move_line.h"
#include "packer/read_pgn_line.h"

namespace {
// A result ends the move text as the last word of its line. One before that would come back
// from the unpacker wherever its line breaks fall, possibly at the end of a line, where it
// would end the move text early when the unpacked file is packed again: it is refused.
constexpr char InnerResultMsg[] = "Result before the end of the move text";
}  // namespace

// A move text runs up to its result line or the end of the file; empty lines inside it add
// nothing.
bool ReadMoveSection(WorkRec& Work, TextFile& In, PassEnd& End) {
  ShortStr<255>& Line = Work.CurLine;
  if (!BeginsMoveText(Line)) return Refuse(End, "Error #7352", Line, Work.LineNo);
  if (std::string_view(Line).starts_with("1...")) Work.Reader.Reshaped = true;
  if (Work.AtEof && !EndsWithResult(Line)) return Refuse(End, "Error #7353", Line, Work.LineNo);
  size_t Len;
  StartGameBuf(Work, Len);
  const ReservedTableRec& Reserved = ReservedTableFor(Work.MoveReservedBytes);
  for (bool First = true;; First = false) {
    if (!First && !ReadPgnLine(Work, In, End)) return false;
    LineResultsRec Results;
    if (!StripAndPackMoveLine(Line, Reserved, Work.PackedLine, Results)) {
      // The menu shows the line as it stands at the bad byte, its move numbers blanked; the
      // command line shows it as the file holds it.
      const std::string AsInput(Work.RawLine);
      BlankMoveNumbers(Line, Work.MoveReservedBytes);
      Refuse(End, "Game contains unknown characters", Line, Work.LineNo);
      End.InputLine = AsInput;
      return false;
    }
    if (Results.Inner) return Refuse(End, InnerResultMsg, Line, Work.LineNo);
    if (!AppendToGameBuf(Work, Len, End)) return false;
    if (Results.Last || Work.AtEof) return true;
  }
}
