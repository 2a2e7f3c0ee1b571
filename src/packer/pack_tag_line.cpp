#include "packer/pack_tag_line.h"

#include "dictionary/tag_table.h"
#include "driver/error_screens.h"
#include "packer/packed_line_append.h"

namespace {
// Longer words (a long address in a source tag) are written whole as text.
constexpr size_t MaxTagWord = 63;
}  // namespace

void EmitTagToken(std::string_view Word, PackedLineRec& Out) {
  const int Row = Word.size() <= MaxTagWord ? FindTag(Word) : 0;
  if (Row == 0) {
    AppendPackedText(Out, Word);
    return;
  }
  const TagEntry& E = TagRow(Row);
  if (!AppendPackedCode(Out, E.Page, E.Low)) FatalError("logic #8864");
}

// Words are taken straight from the cleaned line: a word holds no blank, so collecting it
// over the blank token template and trimming it again would give the same word.
void PackTagLine(WorkRec& /*Work*/, std::string_view Line, PackedLineRec& Out) {
  Out.Len = 0;
  size_t Start = 0;
  while (Start < Line.size()) {
    size_t Space = Line.find(' ', Start);
    if (Space == std::string_view::npos) Space = Line.size();
    if (Space > Start) EmitTagToken(Line.substr(Start, Space - Start), Out);
    Start = Space + 1;
  }
}
