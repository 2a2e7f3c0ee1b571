#include "packer/pack_run.h"

#include <cstdint>
#include <string_view>

#include "dictionary/packed_format.h"
#include "driver/error_screens.h"
#include "packer/game_buf_append.h"
#include "packer/holds_reserved_byte.h"
#include "packer/pack_tag_line.h"
#include "packer/read_pgn_line.h"

namespace {

// The unpacker takes a tag text under 10 characters for damage and stops there, so a section
// that short is refused here, before anything is written: every packed file this pass writes
// unpacks. A section decodes to its cleaned lines, each followed by one space.
constexpr size_t kShortestTagText = 10;
constexpr char TagSectionTooShortMsg[] = "Tag section shorter than 10 characters";

// The unpacker writes a section as its lines joined by blanks and broken only where a "] ["
// stands, so lines that do not end in "]" and begin with "[" (move text that follows the tags
// without an empty line) come back as one line. One longer than a line the reader takes would
// make the unpacked file unpackable: such a section is refused here.
constexpr char TagLineTooLongMsg[] = "Tag section unpacks to a line longer than 255 characters";

struct RestoredLineRec {
  size_t Len = 0;         // of the unpacked line being built
  bool EndsTag = false;   // the section's last line ended in "]"
};

// Adds the next line of the section to the unpacked line; false when that grows it past 255.
bool ExtendRestoredLine(RestoredLineRec& R, std::string_view Line, bool First) {
  if (!First) R.Len = R.EndsTag && !Line.empty() && Line[0] == '[' ? 0 : R.Len + 1;
  size_t Start = 0;
  for (size_t At = Line.find("] ["); At != std::string_view::npos; At = Line.find("] [", At + 2)) {
    if (R.Len + At + 1 - Start > size_t(LineCap)) return false;
    R.Len = 0;
    Start = At + 2;
  }
  R.Len += Line.size() - Start;
  R.EndsTag = !Line.empty() && Line.back() == ']';
  return R.Len <= size_t(LineCap);
}

void PackCurTagLine(WorkRec& Work, const ReservedTableRec& Reserved, size_t& Len, size_t& TextLen,
                    RestoredLineRec& Restored) {
  if (HoldsReservedByte(Work.CurLine.Ch, Work.CurLine.Len, Reserved)) {
    InputError("Game contains invalid characters", Work.CurLine, Work.LineNo);
  }
  if (!ExtendRestoredLine(Restored, Work.CurLine, TextLen == 0)) {
    InputError(TagLineTooLongMsg, Work.CurLine, Work.LineNo);
  }
  TextLen += Work.CurLine.Len + 1u;
  PackTagLine(Work, Work.CurLine, Work.PackedLine);
  AppendToGameBuf(Work, Len);
}

}  // namespace

// Every line up to the first empty one belongs to the section, whatever it begins with. The
// file's last line, when the section runs into it, is packed too.
void ReadTagSection(WorkRec& Work) {
  if (Work.CurLine.Empty() || Work.CurLine.At(1) != '[') {
    InputError("Error #7362", Work.CurLine, Work.LineNo);
  }
  if (Work.AtEof) InputError("Error #7363", Work.CurLine, Work.LineNo);
  // A section too short to unpack has a first line shorter still, which this keeps whole.
  const ShortStr<kShortestTagText> First = Work.CurLine;
  const int32_t FirstNo = Work.LineNo;
  size_t Len;
  size_t TextLen = 0;
  RestoredLineRec Restored;
  StartGameBuf(Work, Len);
  const ReservedTableRec& Reserved = ReservedTableFor(Work.TagReservedBytes);
  for (;;) {
    PackCurTagLine(Work, Reserved, Len, TextLen, Restored);
    if (Work.AtEof) break;
    ReadPgnLine(Work);
    if (Work.CurLine.Empty()) break;
  }
  if (TextLen < kShortestTagText) InputError(TagSectionTooShortMsg, First, FirstNo);
}
