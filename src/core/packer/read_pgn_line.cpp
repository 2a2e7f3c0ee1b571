/*
 * Does the line reader's rarer work outside its inline path: filling the buffer before a line is
 * scanned, cleaning blanks after it, and recording in PassEnd why reading stopped.
 */
#include "core/packer/read_pgn_line.h"

#include <cstdint>
#include <string_view>

#include "core/codec/decode_tag_line.h"
#include "core/dictionary/packed_format.h"
#include "core/textutil/misc_unit.h"

bool FillLookahead(TextFile& F, PassEnd& End) {
  while (!F.AtEnd && F.End - F.Pos < PgnLookahead) {
    if (const FillResult Filled = FillBuffer(F); !Filled) {
      // A fill that brings nothing and reports no error is the input's end, so the caller goes on
      // with the fewer bytes left.
      if (Filled.Error == 0) return true;
      PgnReadFailed(End, Filled.Error);
      return false;
    }
  }
  return true;
}

namespace {
int32_t LimitOf(RefusalKind Why) {
  switch (Why) {
    case RefusalKind::LineTooLong:
      return LineCap;
    case RefusalKind::SectionTooLong:
      return MaxPackedSection;
    case RefusalKind::TagSectionTooShort:
      return int32_t(ShortestTagText);
    // The words for the other refusals quote no limit.
    default:
      return 0;
  }
}
}  // namespace

bool Refuse(PassEnd& End, RefusalKind Why, std::string_view Line, int32_t LineNo) {
  End.Outcome = PassOutcome::Refused;
  End.Refusal = Why;
  End.Line = Line;
  End.LineNo = LineNo;
  End.Limit = LimitOf(Why);
  return false;
}

void PgnReadFailed(PassEnd& End, int Error) {
  End.Outcome = PassOutcome::ReadFailed;
  End.SysError = Error;
  End.FailedFile = PassFile::PgnInput;
}

bool RefuseLongLine(LineReaderRec& Work, const char* Line, PassEnd& End) {
  // ReadPgnLine comes here once its scan has passed LineCap bytes, so that many are there to show.
  return Refuse(End, RefusalKind::LineTooLong, std::string_view(Line, LineCap), Work.LineNo);
}

void TakeUncleanLine(LineReaderRec& Work) {
  CleanBlanks(Work.CurLine);
  Work.Reader.Reshaped = true;
}
