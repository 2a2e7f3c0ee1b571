#include "codec/pack_tag_line.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "codec/byte_blocks.h"
#include "codec/packed_line_append.h"
#include "codec/quick_find_tag.h"

namespace {

void AppendTagCode(int Row, PackedLineRec& Out) {
  const TagEntry& E = TagRow(Row);
  AppendPackedCode(Out, E.Page, E.Low);
}

void EmitTagWord(const TagWordKey& Key, const char* Word, PackedLineRec& Out) {
  const int Row = Key.Len <= MaxTagLen ? QuickTagRow(Key, Word) : 0;
  if (Row == 0) {
    AppendPackedText(Out, std::string_view(Word, Key.Len));
  } else {
    AppendTagCode(Row, Out);
  }
}

using byte_blocks::LoadLittle;

// 0x80 in the lowest byte of Block that is a blank; the bytes above it may be marked wrongly,
// so only the lowest mark counts. 0 when Block holds no blank.
uint64_t FirstBlankMark(uint64_t Block) { return byte_blocks::FirstEqualMark(Block, ' '); }

}  // namespace

void EmitTagToken(std::string_view Word, PackedLineRec& Out) {
  EmitTagWord(KeyOfTagWord(Word.data(), Word.size()), Word.data(), Out);
}

// Words are taken straight from the cleaned line: a word holds no blank, so collecting it
// over the blank token template and trimming it again would give the same word. The line is
// copied into a buffer with spare bytes and a blank after it, so that a word's end is found
// and its key read eight bytes at a time.
void PackTagLine(WorkRec& /*Work*/, std::string_view Line, PackedLineRec& Out) {
  Out.Len = 0;
  if (Line.size() > 255) {  // no line of the reader is longer; a plain scan for the rest
    size_t Start = 0;
    while (Start < Line.size()) {
      size_t End = Start;
      while (End < Line.size() && Line[End] != ' ') ++End;
      if (End > Start) EmitTagToken(Line.substr(Start, End - Start), Out);
      Start = End + 1;
    }
    return;
  }
  const size_t Len = Line.size();
  char In[255 + 16];
  std::memcpy(In, Line.data(), Len);
  std::memset(In + Len, 0, 16);
  In[Len] = ' ';
  size_t Start = 0;
  while (Start < Len) {
    const uint64_t Head = LoadLittle(In + Start);
    const uint64_t Blank = FirstBlankMark(Head);
    size_t WordLen;
    if (Blank != 0) {
      WordLen = size_t(std::countr_zero(Blank)) / 8;
    } else {
      WordLen = 8;
      while (In[Start + WordLen] != ' ') ++WordLen;
    }
    if (WordLen > 0) {
      const TagWordKey Key{
          WordLen >= 8 ? Head : Head & ((uint64_t(1) << (8 * WordLen)) - 1),
          WordLen >= 8 ? LoadLittle(In + Start + WordLen - 8) : 0, uint32_t(WordLen)};
      EmitTagWord(Key, In + Start, Out);
    }
    Start += WordLen + 1;
  }
}
