#include "core/codec/decode_tag_line.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/codec/code_bytes_rec.h"
#include "core/codec/decode_codes.h"
#include "core/codec/ends_with_result.h"
#include "core/codec/moves_after_tags.h"
#include "core/codec/tag_pairs.h"

std::string_view DecodeTagLine(const DecodeTablesRec& Tables, DecodeBufRec& Bufs,
                               const char* TagLine) {
  const TagEntry* Table = Tables.TagDecodeTable.get();
  auto AppendToken = [Table](int Row, char* Dst, uint32_t Room) -> uint32_t {
    const char* T = Table[Row - 1].Token;  // a filler row gives only the space
    const size_t L = T ? std::strlen(T) : 0;
    if (L + 1 > Room) return 0u;
    if (L) std::memcpy(Dst, T, L);
    Dst[L] = ' ';
    return uint32_t(L + 1);
  };
  if (!DecodeCodes(TagLine, DictionaryCodeBytes().TagCodeBytes, AppendToken, Bufs.GameBuf.get(),
                   Bufs.BufSize))
    return DecodeOverflowMsg;
  return {};
}

namespace {

// The longest line that a PGN file may hold, and the pack pass reads.
constexpr size_t MaxLine = 255;

// A line that begins a move text ends a tag section for readers of any PGN; an escape line is
// passed over.
bool BeginsLineOfMoves(char C) { return OpensMoveText(C) || C == '%'; }

// True when Text[End - 1], a "]", ends one of Text's tag pairs. Seldom asked: the pairs are
// found only then.
bool EndsTagPair(std::string_view Text, size_t End) {
  for (const TagPairRec& P : FindTagPairs(Text)) {
    if (P.End == End) return true;
    if (P.End > End) break;
  }
  return false;
}

// Keeps the line that starts at LineStart in Out (O bytes so far) within MaxLine characters,
// ending it at the last space that allows it, as often as needed: a tag section whose lines
// did not all begin a tag comes back as one line otherwise. Words are packed one by one, so
// the lines pack back to the same bytes. A line is never begun with its own space, which
// would leave an empty line inside the section, nor with a word that begins a move text,
// which would end the section when the file is packed again. False when the buffer has no
// room for it.
bool WrapLongLine(char* Out, size_t& O, size_t& LineStart, size_t Cap) {
  auto BreaksAt = [&](size_t Space) {
    return Out[Space] == ' ' && (Space + 1 == O || !BeginsLineOfMoves(Out[Space + 1])) &&
           !BeginsMoveText(std::string_view(Out + Space + 1, std::min<size_t>(2, O - Space - 1)));
  };
  while (O - LineStart > MaxLine) {
    size_t Space = LineStart + MaxLine;
    while (Space > LineStart && !BreaksAt(Space)) --Space;
    if (Space == LineStart) {  // no break within the line: end it at the first one after
      Space = LineStart + MaxLine + 1;
      while (Space < O && !BreaksAt(Space)) ++Space;
      if (Space >= O) return true;
    }
    if (O + 4 >= Cap) return false;
    std::memmove(Out + Space + 2, Out + Space + 1, O - Space - 1);
    Out[Space] = '\r';
    Out[Space + 1] = '\n';
    ++O;
    LineStart = Space + 2;
  }
  return true;
}

}  // namespace

// Every "] [" becomes "]" CR LF "[", and the space after the last token the section's last line
// end. Replacing the leftmost "] [" again and again gives the same text as one pass from the
// left, since a replacement never makes a new occurrence and occurrences never overlap; the
// text is built in OutBuf and copied back.
std::string_view RestoreTagLines(DecodeBufRec& Bufs) {
  char* Buf = Bufs.GameBuf.get();
  char* Out = Bufs.OutBuf.get();
  const size_t Cap = Bufs.BufSize;
  const size_t Len = strnlen(Buf, Cap);
  if (Len < ShortestTagText) return TagTextTooShortMsg;
  const size_t O = LayOutTagLines(Buf, Len, Out, Cap);
  if (O == 0) return DecodeOverflowMsg;
  std::memcpy(Buf, Out, O + 1);
  return {};
}

size_t LayOutTagLines(const char* Buf, size_t Len, char* Out, size_t Cap) {
  if (Len == 0) return 0;
  const size_t TextEnd = Len - 1;
  size_t I = 0, O = 0, LineStart = 0;
  while (I < TextEnd) {
    const void* Bracket = std::memchr(Buf + I, ']', TextEnd - I);
    const size_t Next = Bracket ? size_t(static_cast<const char*>(Bracket) - Buf) + 1 : TextEnd;
    if (O + (Next - I) + 4 >= Cap) return 0;
    std::memcpy(Out + O, Buf + I, Next - I);
    O += Next - I;
    I = Next;
    if (O - LineStart > MaxLine && !WrapLongLine(Out, O, LineStart, Cap)) return 0;
    if (Bracket && I + 1 < TextEnd && Buf[I] == ' ' && Buf[I + 1] == '[') {
      std::memcpy(Out + O, "\r\n[", 3);
      O += 3;
      I += 2;
      LineStart = O - 1;
    } else if (Bracket && I + 1 < TextEnd && Buf[I] == ' ' && !OpensMoveText(Buf[I + 1]) &&
               BeginsMovesAfterTags(std::string_view(Buf + I + 1, TextEnd - I - 1)) &&
               EndsTagPair(std::string_view(Buf, TextEnd), I)) {
      // Text that was a line of its own gets its own line again where, after the tag, it
      // would read as the move text ("[Event "a"] e4 is best").
      std::memcpy(Out + O, "\r\n", 2);
      O += 2;
      I += 1;
      LineStart = O;
    }
  }
  if (O + 3 > Cap) return 0;
  Out[O++] = '\r';
  Out[O++] = '\n';
  Out[O] = 0;
  return O;
}
