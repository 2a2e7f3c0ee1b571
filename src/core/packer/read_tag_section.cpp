#include "core/packer/read_sections.h"

#include <cstdint>
#include <memory>
#include <string>

#include "core/packer/clean_lines.h"
#include "core/packer/game_buf_append.h"
#include "core/codec/code_bytes_rec.h"
#include "core/codec/holds_reserved_byte.h"
#include "core/codec/moves_after_tags.h"
#include "core/dictionary/code_bytes.h"
#include "core/dictionary/packed_format.h"
#include "core/codec/decode_tag_line.h"
#include "core/codec/pack_tag_line.h"
#include "core/packer/read_pgn_line.h"

namespace {

// The unpacker takes a tag text under ShortestTagText characters for damage and stops there,
// so a section that short is refused here, before anything is written: every packed file this
// pass writes unpacks. A section decodes to its cleaned lines, each followed by one space.
constexpr int32_t SectionsBeforeTagCache = 16;

}  // namespace

// Every line up to the first empty one belongs to the section, whatever it begins with, but
// for a line that begins a move text: it ends the section as an empty line would, and is left
// in CurLine unpacked. The file's last line, when the section runs into it, is packed too.
bool ReadTagSection(PackWorkRec& Work, TextFile& In, PassEnd& End) {
  if (Work.Line.CurLine.Empty() || Work.Line.CurLine.At(1) != '[') {
    return Refuse(End, RefusalKind::NoTagLine, Work.Line.CurLine, Work.Line.LineNo);
  }
  if (Work.Line.AtEof) return Refuse(End, RefusalKind::TagsAtEnd, Work.Line.CurLine, Work.Line.LineNo);
  // A section too short to unpack has a first line shorter still, which this keeps whole.
  const ShortStr<ShortestTagText> First = Work.Line.CurLine;
  const int32_t FirstNo = Work.Line.LineNo;
  size_t Len = 0;
  size_t TextLen = 0;
  const ReservedTableRec& Reserved = ReservedTableFor(DictionaryCodeBytes().TagReservedBytes);
  // The cache would cost a short input more than it saves: it is made after a few games.
  if (!Work.Tags.TagLines && ++Work.Tags.TagSectionsPacked > SectionsBeforeTagCache) {
    Work.Tags.TagLines = std::make_unique<TagLineCacheRec>();
  }
  TagLineCacheRec* const Cache = Work.Tags.TagLines.get();
  const ShortStr<255>& Line = Work.Line.CurLine;
  PackedSpareRec Spare;
  for (;;) {
    // The command line's reader packs otherwise a tag line with more than pairs after a "]" or
    // none at its end (where its move text may begin, or a pair of two lines), and a line that
    // begins a move text without "1.".
    if ((Line.At(1) == '[' && (Line.At(Line.Len) != ']' || TextAfterBracket(Line))) ||
        OpensMoveText(Line.At(1)))
      Work.Line.Reader.Reshaped = true;
    // The line's scan has told whether it holds a control or high byte: when only those are
    // reserved, as in a real run, a line without one needs no test of its own.
    const bool Passes = Work.Line.CurLinePrintable && Reserved.PrintableFree;
    if (!Passes && HoldsReservedByte(Line.Ch, Line.Len, Reserved)) {
      return Refuse(End, RefusalKind::InvalidTagCharacter, Line, Work.Line.LineNo);
    }
    TextLen += Line.Len + 1u;
    char* const At = PackedLineAt(Work.Buf, Len, Line.Len, Spare);
    const char* const Packed = Cache ? PackTagLineCached(*Cache, Line.Ch, Line.Len, Line.Capacity, At)
                                     : PackTagLineInto(Line.Ch, Line.Len, Line.Capacity, At);
    const size_t N = size_t(Packed - At);
    if (Len + N > size_t(MaxPackedSection)) return RefuseLongSection(Work.Line, End);
    TakePackedLine(Work.Buf, Len, Spare, At, N);
    if (Work.Line.AtEof) break;
    if (!Work.Line.PlainLines) {
      const CleanLinesRec Run =
          PackCleanTagLines(ReadBytes(In), In.Pos, In.End, Work.Buf.GameBuf.get(), Len,
                            Work.Buf.BufSize, Cache, Reserved);
      In.Pos = Run.Pos;
      Len = Run.Len;
      TextLen += Run.TextLen;
      Work.Line.LineNo += Run.Lines;
    }
    if (!ReadPgnLine(Work.Line, In, End)) return false;
    if (Work.Line.CurLine.Empty() || BeginsMoveText(Work.Line.CurLine)) break;
  }
  if (TextLen < ShortestTagText)
    return Refuse(End, RefusalKind::TagSectionTooShort, First, FirstNo);
  Work.Buf.GameBuf[Len] = 0;
  Work.Buf.GameBufLen = Len;
  return true;
}
