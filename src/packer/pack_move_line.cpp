#include "packer/pack_move_line.h"

#include "dictionary/move_table.h"
#include "driver/error_screens.h"
#include "packer/packed_line_append.h"

namespace {
// Longer words cannot be moves; they are written whole as text.
constexpr size_t MaxMoveWord = 31;
}  // namespace

void EmitMoveToken(std::string_view Word, PackedLineRec& Out) {
  const int Row = Word.size() <= MaxMoveWord ? FindMove(Word) : 0;
  if (Row == 0) {
    AppendPackedText(Out, Word);
    return;
  }
  const MoveEntry& E = MoveRow(Row);
  if (!AppendPackedCode(Out, E.Page, E.Low)) FatalError("logic #8863");
}

void PackMoveLine(WorkRec& /*Work*/, std::string_view Line, PackedLineRec& Out) {
  Out.Len = 0;
  size_t Start = 0;
  while (Start < Line.size()) {
    size_t Space = Line.find(' ', Start);
    if (Space == std::string_view::npos) Space = Line.size();
    if (Space > Start) EmitMoveToken(Line.substr(Start, Space - Start), Out);
    Start = Space + 1;
  }
}
