#include "core/packer/clean_lines.h"

#include <bit>
#include <string_view>

#include "core/codec/ends_with_result.h"
#include "core/codec/moves_after_tags.h"
#include "core/codec/pack_tag_line.h"
#include "core/codec/packed_line_rec.h"
#include "core/dictionary/packed_format.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__)

// The length of the line at S when the run takes it as it stands: its first byte below 32 or
// from 128 up is a CR or an LF, within 255 bytes, it holds no blank to clean, and its one "]"
// ends it (a line of one tag, which the command line's reader takes as the line reader does).
// -1 else. Tag lines are short: the line is looked at sixteen bytes at a time.
inline int FindCleanTagLine(const char* S) {
  const __m128i Blanks = _mm_set1_epi8(' ');
  const __m128i Closes = _mm_set1_epi8(']');
  uint32_t BlankBefore = 0;  // 1: the last byte of the block before is a blank
  int Bracket = -1;          // where the line's one "]" stands
  for (int At = 0; At <= LineCap; At += 16) {
    const __m128i X = _mm_loadu_si128(reinterpret_cast<const __m128i*>(S + At));
    // A signed compare puts the bytes from 128 up below 32 too.
    const uint32_t Low = unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(X, Blanks)));
    const uint32_t InLine = Low == 0 ? 0xFFFF : (1u << std::countr_zero(Low)) - 1;
    const uint32_t Blank = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(X, Blanks))) & InLine;
    if (const uint32_t Close = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(X, Closes))) & InLine) {
      if (Bracket >= 0 || (Close & (Close - 1)) != 0) return -1;  // a second one
      Bracket = At + std::countr_zero(Close);
    }
    // Two blanks in a row, within the block or across from the one before.
    if ((Blank & (Blank >> 1)) != 0 || (Blank & BlankBefore) != 0) return -1;
    if (Low != 0) {
      const int Len = At + std::countr_zero(Low);  // at most 255: the blocks end there
      if (S[Len] != PgnCr && S[Len] != PgnLf) return -1;
      if (Len > 0 && (S[0] == ' ' || S[Len - 1] == ' ')) return -1;
      if (Len > 0 && S[0] == '[' && Bracket != Len - 1) return -1;
      return Len;
    }
    BlankBefore = Blank >> 15;
  }
  return -1;
}

#endif

}  // namespace

CleanLinesRec PackCleanTagLines(const char* Buf, size_t Pos, size_t End, char* Section, size_t Len,
                                size_t BufSize, TagLineCacheRec* Cache,
                                const ReservedTableRec& Reserved) {
  CleanLinesRec Run{Pos, Len, 0};
#if defined(__SSE2__)
  // A line of only printable bytes holds no reserved one.
  if (!Reserved.PrintableFree) return Run;
  while (End - Run.Pos >= CleanLineReach) {
    const char* const S = Buf + Run.Pos;
    const int LineLen = FindCleanTagLine(S);
    // An empty line or one beginning a move text ends the section: the line reader takes it.
    if (LineLen <= 0 || BeginsMoveText(std::string_view(S, size_t(LineLen)))) break;
    // A line that the command line's reader may pack otherwise is marked by the line reader.
    if (OpensMoveText(S[0])) break;
    const size_t Next = NextLineAt(S, LineLen);
    if (Next == 0) break;
    if (Run.Len + PackedLineRoom(LineLen) > BufSize) break;
    char* const At = Section + Run.Len;
    constexpr int Cap = int(CleanLineReach);  // the bytes readable from S
    const char* const Packed = Cache ? PackTagLineCached(*Cache, S, LineLen, Cap, At)
                                     : PackTagLineInto(S, LineLen, Cap, At);
    const size_t N = size_t(Packed - At);
    if (Run.Len + N > size_t(MaxPackedSection)) break;
    Run.Len += N;
    Run.TextLen += size_t(LineLen) + 1;
    Run.Pos += Next;
    ++Run.Lines;
  }
#else
  (void)Buf, (void)End, (void)Section, (void)BufSize, (void)Cache, (void)Reserved;
#endif
  return Run;
}
