#include "packer/pack_run.h"

#include <cstdint>

#include "driver/error_screens.h"
#include "packer/game_buf_append.h"
#include "packer/pack_tag_line.h"
#include "packer/read_pgn_line.h"

namespace {

bool HoldsReserved(std::string_view Line, const ByteSet& Reserved) {
  for (char C : Line) {
    if (Reserved[uint8_t(C)]) return true;
  }
  return false;
}

void PackCurTagLine(WorkRec& Work, size_t& Len) {
  if (HoldsReserved(Work.CurLine, Work.TagReservedBytes)) {
    InputError("Game contains invalid characters", Work.CurLine, Work.LineNo);
  }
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
  size_t Len;
  StartGameBuf(Work, Len);
  for (;;) {
    PackCurTagLine(Work, Len);
    if (Work.AtEof) return;
    ReadPgnLine(Work);
    if (Work.CurLine.Empty()) return;
  }
}
