#include "core/packer/read_pgn_line.h"

#include <cstdint>
#include <string_view>

#include "core/textutil/misc_unit.h"

bool FillLookahead(TextFile& F, PassEnd& End) {
  while (!F.AtEnd && F.End - F.Pos < PgnLookahead) {
    if (!FillBuffer(F)) {
      const int Status = IoResult();
      if (Status == 0) return true;
      End.Outcome = PassOutcome::ReadFailed;
      End.SysError = Status;
      End.IoLocation = PgnReadLocation;
      return false;
    }
  }
  return true;
}

bool Refuse(PassEnd& End, std::string_view Msg, std::string_view Line, int32_t LineNo) {
  End.Outcome = PassOutcome::Refused;
  End.Message = Msg;
  End.Line = Line;
  End.InputLine = Line;
  End.LineNo = LineNo;
  return false;
}

bool RefuseLongLine(LineReaderRec& Work, const char* Line, PassEnd& End) {
  return Refuse(End, LineTooLongMsg, std::string_view(Line, LineCap), Work.LineNo);
}

void TakeUncleanLine(LineReaderRec& Work) {
  CleanBlanks(Work.CurLine);
  Work.Reader.Reshaped = true;
}
