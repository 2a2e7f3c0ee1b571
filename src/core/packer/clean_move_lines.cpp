#include "core/packer/clean_lines.h"

#include <bit>

#include "core/codec/line_stops.h"
#include "core/codec/pack_move_words.h"
#include "core/codec/packed_line_rec.h"
#include "core/dictionary/packed_format.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__)

// The marks of one 64-byte group of a line: bytes below 32 or from 128 up (a line end among
// them), blanks, dots and digits.
struct GroupMarksRec {
  uint64_t Low = 0, Blank = 0, Dot = 0, Digit = 0;
};

inline GroupMarksRec MarkGroup(const char* S) {
  const __m128i Blanks = _mm_set1_epi8(' ');
  const __m128i Dots = _mm_set1_epi8('.');
  const __m128i Zero = _mm_set1_epi8('0');
  const __m128i Nine = _mm_set1_epi8(9);
  GroupMarksRec G;
  for (int B = 0; B < 4; ++B) {
    const __m128i X = _mm_loadu_si128(reinterpret_cast<const __m128i*>(S + 16 * B));
    const __m128i FromZero = _mm_sub_epi8(X, Zero);  // 0 to 9 for a digit, unsigned
    const __m128i IsDigit = _mm_cmpeq_epi8(_mm_min_epu8(FromZero, Nine), FromZero);
    // A signed compare puts the bytes from 128 up below 32 too.
    G.Low |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(X, Blanks)))) << (16 * B);
    G.Blank |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(X, Blanks)))) << (16 * B);
    G.Dot |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(X, Dots)))) << (16 * B);
    G.Digit |= uint64_t(unsigned(_mm_movemask_epi8(IsDigit))) << (16 * B);
  }
  return G;
}

// The stops of the clean line at S, as FindMoveStops gives them, and its length; -1 when the
// line is not one the run takes as it stands (its first byte below 32 or from 128 up is no
// line end, it is longer than 255, or it holds a blank to clean).
inline int FindCleanLine(const char* S, LineStopsRec& M) {
  uint64_t Blank[LineStopsRec::Words], Dot[LineStopsRec::Words], Digit[LineStopsRec::Words];
  int K = 0;
  int Len = -1;
  for (; K < LineStopsRec::Words; ++K) {
    const GroupMarksRec G = MarkGroup(S + 64 * K);
    if (G.Low != 0) {
      const int At = std::countr_zero(G.Low);
      const uint64_t InLine = (uint64_t(1) << At) - 1;  // At < 64
      Blank[K] = G.Blank & InLine;
      Dot[K] = G.Dot & InLine;
      Digit[K] = G.Digit & InLine;
      Len = 64 * K + At;
      break;
    }
    Blank[K] = G.Blank;
    Dot[K] = G.Dot;
    Digit[K] = G.Digit;
  }
  if (Len < 0 || (S[Len] != PgnCr && S[Len] != PgnLf)) return -1;
  if (Len > 0 && (S[0] == ' ' || S[Len - 1] == ' ')) return -1;
  uint64_t Pairs = 0;
  for (int W = 0; W <= K; ++W) {
    const uint64_t Above = W < K ? Blank[W + 1] << 63 : 0;  // a pair across two groups
    Pairs |= Blank[W] & ((Blank[W] >> 1) | Above);
  }
  if (Pairs != 0) return -1;
  StartLineStops(Len, M);
  for (int W = 0; W <= K; ++W) M.Stop[W] |= Blank[W] | Dot[W];
  MarkNumberDigits(Digit, Dot, K + 1, M);
  return Len;
}

#endif

}  // namespace

CleanLinesRec PackCleanMoveLines(const char* Buf, size_t Pos, size_t End, char* Section, size_t Len,
                                 size_t BufSize, const ReservedTableRec& Reserved) {
  CleanLinesRec Run{Pos, Len, 0};
#if defined(__SSE2__)
  // With no byte of the move alphabet reserved, as in a real run, only the words that are no
  // moves need a test: every other byte is a move's, a blank, a dot or a digit before a dot.
  if (!Reserved.MoveAlphabetFree) return Run;
  while (End - Run.Pos >= CleanLineReach) {
    const char* const S = Buf + Run.Pos;
    LineStopsRec Stops;
    const int LineLen = FindCleanLine(S, Stops);
    if (LineLen < 0) break;
    const size_t Next = NextLineAt(S, LineLen);
    if (Next == 0) break;
    if (Run.Len + PackedLineRoom(LineLen) > BufSize) break;
    char* const At = Section + Run.Len;
    MoveWordResultsRec Results;
    const char* const Packed = PackMoveWords(S, LineLen, Stops, &Reserved, At, Results);
    if (Packed == nullptr) break;  // a reserved byte: refused
    // A result as the line's last word ends the move text; one before it is refused.
    const bool EndsMoves = Results.Count == 1 && Results.LastEnd == Packed;
    if (Results.Count != 0 && !EndsMoves) break;
    const size_t N = size_t(Packed - At);
    if (Run.Len + N > size_t(MaxPackedSection)) break;
    Run.Len += N;
    Run.Pos += Next;
    ++Run.Lines;
    if (EndsMoves) {
      Run.EndedByResult = true;
      break;
    }
  }
#else
  (void)Buf, (void)End, (void)Section, (void)BufSize, (void)Reserved;
#endif
  return Run;
}
