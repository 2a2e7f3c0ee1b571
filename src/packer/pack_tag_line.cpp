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
  // Words are a few characters long: a plain scan beats a library search per word.
  const char* S = Line.data();
  const size_t Len = Line.size();
  size_t Start = 0;
  while (Start < Len) {
    size_t End = Start;
    while (End < Len && S[End] != ' ') ++End;
    if (End > Start) EmitTagToken(std::string_view(S + Start, End - Start), Out);
    Start = End + 1;
  }
}
