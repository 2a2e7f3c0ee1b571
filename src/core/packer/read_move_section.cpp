#include "core/packer/read_sections.h"

#include <string>
#include <string_view>

#include "core/codec/blank_move_numbers.h"
#include "core/codec/code_bytes_rec.h"
#include "core/packer/clean_lines.h"
#include "core/packer/game_buf_append.h"
#include "core/codec/pack_move_line.h"
#include "core/packer/read_pgn_line.h"

namespace {
bool EndSection(PackWorkRec& Work, size_t Len, bool ByResult) {
  Work.Buf.GameBuf[Len] = 0;
  Work.Buf.GameBufLen = Len;
  Work.Line.Reader.MovesEndedByResult = ByResult;
  return true;
}
}  // namespace

// A move text runs up to its result line or the end of the file; empty lines inside it add
// nothing. Each line is packed straight into the section when it has the room, and is stripped
// of its move numbers only where a refusal shows it.
bool ReadMoveSection(PackWorkRec& Work, TextFile& In, PassEnd& End) {
  ShortStr<255>& Line = Work.Line.CurLine;
  if (!BeginsMoveText(Line)) return Refuse(End, RefusalKind::NoMoveText, Line, Work.Line.LineNo);
  if (std::string_view(Line).starts_with("1..")) Work.Line.Reader.Reshaped = true;  // Black first
  if (Work.Line.AtEof && !EndsWithResult(Line))
    return Refuse(End, RefusalKind::NoResultAtEnd, Line, Work.Line.LineNo);
  char* const Section = Work.Buf.GameBuf.get();
  size_t Len = 0;
  const ReservedTableRec& Reserved = ReservedTableFor(DictionaryCodeBytes().MoveReservedBytes);
  PackedSpareRec Spare;
  for (bool First = true;; First = false) {
    if (!First) {
      if (!Work.Line.PlainLines) {
        const CleanLinesRec Run = PackCleanMoveLines(ReadBytes(In), In.Pos, In.End, Section, Len,
                                                     Work.Buf.BufSize, Reserved);
        In.Pos = Run.Pos;
        Len = Run.Len;
        Work.Line.LineNo += Run.Lines;
        if (Run.EndedByResult) return EndSection(Work, Len, true);
      }
      if (!ReadPgnLine(Work.Line, In, End)) return false;
    }
    LineResultsRec Results;
    char* const At = PackedLineAt(Work.Buf, Len, Line.Len, Spare);
    const char* const Packed =
        PackMoveLineInto(Line.Ch, Line.Len, Line.Capacity, Reserved, At, Results);
    if (Packed == nullptr) {
      // The line as the file holds it, and as it stands at the bad byte, its move numbers
      // blanked.
      Refuse(End, RefusalKind::UnknownCharacter, Work.Line.RawLine, Work.Line.LineNo);
      BlankMoveNumbers(Line, DictionaryCodeBytes().MoveReservedBytes);
      End.LineAtStop = Line;
      return false;
    }
    const size_t N = size_t(Packed - At);
    if (Results.Inner || Len + N > size_t(MaxPackedSection)) {
      StripMoveNumbers(Line, DictionaryCodeBytes().MoveReservedBytes);  // as the pass took it
      // A result ends the move text as the last word of its line. One before that would come
      // back from the unpacker wherever its line breaks fall, possibly at the end of a line,
      // where it would end the move text early when the unpacked file is packed again.
      if (Results.Inner) return Refuse(End, RefusalKind::ResultInside, Line, Work.Line.LineNo);
      return RefuseLongSection(Work.Line, End);
    }
    TakePackedLine(Work.Buf, Len, Spare, At, N);
    if (Results.Last || Work.Line.AtEof) return EndSection(Work, Len, Results.Last);
  }
}
