#include "packer/pack_tag_line.h"

#include <cstdint>
#include <cstring>

#include "dictionary/tag_table.h"
#include "driver/error_screens.h"
#include "packer/packed_line_append.h"

namespace {
// Longer words (a long address in a source tag) are written whole as text.
constexpr size_t MaxTagWord = 63;
constexpr size_t MemoSlots = 1024;

// The rows FindTag gave for recent words, found or not: tag names, results, dates and names
// repeat from game to game. The dictionary is constant, so an entry never goes stale; a word
// that meets another's slot takes it over.
struct TagMemoRec {
  char Word[MemoSlots][MaxTagWord];
  uint8_t Len[MemoSlots];  // 0: empty (no word is empty)
  int16_t Row[MemoSlots];
};
TagMemoRec TagMemo;

int FindTagRemembered(std::string_view Word) {
  const size_t Len = Word.size();
  if (Len == 0 || Len > MaxTagWord) return 0;
  uint32_t Hash = 2166136261u;
  for (char C : Word) Hash = (Hash ^ uint8_t(C)) * 16777619u;
  const size_t Slot = Hash % MemoSlots;
  if (TagMemo.Len[Slot] != Len || std::memcmp(TagMemo.Word[Slot], Word.data(), Len) != 0) {
    std::memcpy(TagMemo.Word[Slot], Word.data(), Len);
    TagMemo.Len[Slot] = uint8_t(Len);
    TagMemo.Row[Slot] = int16_t(FindTag(Word));
  }
  return TagMemo.Row[Slot];
}
}  // namespace

void EmitTagToken(std::string_view Word, PackedLineRec& Out) {
  const int Row = FindTagRemembered(Word);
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
