#include "core/packer/read_sections.h"

#include <string>
#include <string_view>

#include "core/codec/blank_move_numbers.h"
#include "core/packer/clean_lines.h"
#include "core/packer/game_buf_append.h"
#include "core/codec/pack_move_line.h"
#include "core/packer/read_pgn_line.h"

namespace {
bool EndSection(WorkRec& Work, size_t Len, bool ByResult) {
  Work.GameBuf[Len] = 0;
  Work.GameBufLen = Len;
  Work.Reader.MovesEndedByResult = ByResult;
  return true;
}
}  // namespace

// A move text runs up to its result line or the end of the file; empty lines inside it add
// nothing. Each line is packed straight into the section when it has the room, and is stripped
// of its move numbers only where a refusal shows it.
bool ReadMoveSection(WorkRec& Work, TextFile& In, PassEnd& End) {
  ShortStr<255>& Line = Work.CurLine;
  if (!BeginsMoveText(Line)) return Refuse(End, RefusalKind::NoMoveText, Line, Work.LineNo);
  if (std::string_view(Line).starts_with("1..")) Work.Reader.Reshaped = true;  // Black first
  if (Work.AtEof && !EndsWithResult(Line)) return Refuse(End, RefusalKind::NoResultAtEnd, Line, Work.LineNo);
  char* const Section = Work.GameBuf.get();
  size_t Len = 0;
  const ReservedTableRec& Reserved = ReservedTableFor(Work.MoveReservedBytes);
  PackedSpareRec Spare;
  for (bool First = true;; First = false) {
    if (!First) {
      if (!Work.PlainLines) {
        const CleanLinesRec Run = PackCleanMoveLines(ReadBytes(In), In.Pos, In.End, Section, Len,
                                                     Work.BufSize, Reserved);
        In.Pos = Run.Pos;
        Len = Run.Len;
        Work.LineNo += Run.Lines;
        if (Run.EndedByResult) return EndSection(Work, Len, true);
      }
      if (!ReadPgnLine(Work, In, End)) return false;
    }
    LineResultsRec Results;
    char* const At = PackedLineAt(Work, Len, Line.Len, Spare);
    const char* const Packed =
        PackMoveLineInto(Line.Ch, Line.Len, Line.Capacity, Reserved, At, Results);
    if (Packed == nullptr) {
      // The line as the file holds it, and as it stands at the bad byte, its move numbers
      // blanked.
      Refuse(End, RefusalKind::UnknownCharacter, Work.RawLine, Work.LineNo);
      BlankMoveNumbers(Line, Work.MoveReservedBytes);
      End.LineAtStop = Line;
      return false;
    }
    const size_t N = size_t(Packed - At);
    if (Results.Inner || Len + N > size_t(MaxPackedSection)) {
      StripMoveNumbers(Line, Work.MoveReservedBytes);  // the line as the pass took it
      // A result ends the move text as the last word of its line. One before that would come
      // back from the unpacker wherever its line breaks fall, possibly at the end of a line,
      // where it would end the move text early when the unpacked file is packed again.
      if (Results.Inner) return Refuse(End, RefusalKind::ResultInside, Line, Work.LineNo);
      return RefuseLongSection(Work, End);
    }
    TakePackedLine(Work, Len, Spare, At, N);
    if (Results.Last || Work.AtEof) return EndSection(Work, Len, Results.Last);
  }
}
