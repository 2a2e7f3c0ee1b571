#pragma once
// Where a line's words end: one bit for each byte that stops a word, found sixteen bytes at a
// time where the machine has SSE2, so that a line's words are walked by bit tricks. In move
// text a word is stopped by a blank, a dot, or a digit of a move number (a run of digits that
// a dot ends, which goes with the dot); in a tag line by a blank only.
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Bit I % 64 of Stop[I / 64] is set when byte I of the line stops a word, and for every
// position from the line's length on: the end of a line stops its last word, and nothing past
// it starts one.
struct LineStopsRec {
  static constexpr int MaxLen = 255;
  static constexpr int Words = (MaxLen + 1 + 63) / 64;
  uint64_t Stop[Words];
};

// The marks from each line length on, every other bit clear: a line's search starts from
// them, so that the blocks it reads need only be or-ed in.
struct PastLineEndRec {
  uint64_t Stop[LineStopsRec::MaxLen + 1][LineStopsRec::Words];
};

constexpr PastLineEndRec BuildPastLineEnd() {
  PastLineEndRec T{};
  for (int Len = 0; Len <= LineStopsRec::MaxLen; ++Len) {
    for (int K = 0; K < LineStopsRec::Words; ++K) {
      const int InWord = Len - 64 * K;  // bits of word K that the line holds
      T.Stop[Len][K] = InWord <= 0 ? ~uint64_t(0) : InWord >= 64 ? 0 : ~uint64_t(0) << InWord;
    }
  }
  return T;
}
inline constexpr PastLineEndRec PastLineEnd = BuildPastLineEnd();

inline void StartLineStops(int Len, LineStopsRec& M) {
  for (int K = 0; K < LineStopsRec::Words; ++K) M.Stop[K] = PastLineEnd.Stop[Len][K];
}

// Room for a line and the 15 bytes a stop search may read past it.
using LineSpareRec = char[LineStopsRec::MaxLen + 16];

// The bytes a stop search reads for a line of Len bytes at Ch, in a buffer of Cap: the line
// where it lies when the buffer has 15 bytes to spare after it, else a copy in Spare with the
// bytes past it cleared.
inline const char* SearchableLine(const char* Ch, int Len, int Cap, LineSpareRec& Spare) {
  if (Len + 15 <= Cap) return Ch;
  std::memcpy(Spare, Ch, size_t(Len));
  std::memset(Spare + Len, 0, 16);
  return Spare;
}

inline bool IsDigitByte(char C) { return C >= '0' && C <= '9'; }

// The byte-by-byte forms: the fast ones' oracles, and the routines of machines without SSE2.
inline void FindMoveStopsPlain(const char* S, int Len, LineStopsRec& M) {
  StartLineStops(Len, M);
  for (int I = 0; I < Len; ++I) {
    if (S[I] != ' ' && S[I] != '.') continue;
    M.Stop[I >> 6] |= uint64_t(1) << (I & 63);
    if (S[I] != '.') continue;
    for (int J = I - 1; J >= 0 && IsDigitByte(S[J]); --J) M.Stop[J >> 6] |= uint64_t(1) << (J & 63);
  }
}

inline void FindBlankStopsPlain(const char* S, int Len, LineStopsRec& M) {
  StartLineStops(Len, M);
  for (int I = 0; I < Len; ++I) {
    if (S[I] == ' ') M.Stop[I >> 6] |= uint64_t(1) << (I & 63);
  }
}

// The digits of Digit (bits of a line's digits, in its first Words words) that a dot of Dot
// takes: each one directly before a dot or before a digit so taken. Worked from the last word
// down, so that a run may cross from one word into the next; within a word the run is
// followed by doubling steps, of which a move number (four digits at most) needs two.
inline void MarkNumberDigits(const uint64_t (&Digit)[LineStopsRec::Words],
                             const uint64_t (&Dot)[LineStopsRec::Words], int Words, LineStopsRec& M) {
  uint64_t Above = 0;  // 1 when the first byte of the word above is a dot or a taken digit
  for (int K = Words - 1; K >= 0; --K) {
    const uint64_t D = Digit[K];
    uint64_t G = D;  // digits with the next 1, 2, 4, ... bytes digits too
    uint64_t X = ((Dot[K] >> 1) | (Above << 63)) & G;
    X |= (X >> 1) & G;
    G &= G >> 1;
    X |= (X >> 2) & G;
    if (((X >> 1) & D & ~X) != 0) [[unlikely]] {  // a longer run
      for (int Shift = 2; Shift < 32; Shift <<= 1) {
        G &= G >> Shift;
        X |= (X >> (2 * Shift)) & G;
      }
    }
    M.Stop[K] |= X;
    Above = (X | Dot[K]) & 1;
  }
}

// Len is at most MaxLen, and the bytes at S are readable up to Len rounded up to 16: the last
// block is read whole: what it holds past the line falls on bits already marked, and takes no
// digit.
inline void FindMoveStops(const char* S, int Len, LineStopsRec& M) {
#if defined(__SSE2__)
  uint64_t Digit[LineStopsRec::Words];
  uint64_t Dot[LineStopsRec::Words];
  StartLineStops(Len, M);
  const __m128i Blank = _mm_set1_epi8(' ');
  const __m128i Dots = _mm_set1_epi8('.');
  const __m128i Zero = _mm_set1_epi8('0');
  const __m128i Nine = _mm_set1_epi8(9);
  for (int K = 0; K * 64 < Len; ++K) {  // each word's bits gathered before they are stored
    uint64_t StopBits = 0, DotBits = 0, DigitBits = 0;
    const int Blocks = Len - 64 * K >= 64 ? 4 : (Len - 64 * K + 15) >> 4;
    for (int B = 0; B < Blocks; ++B) {
      const __m128i X = _mm_loadu_si128(reinterpret_cast<const __m128i*>(S + 64 * K + 16 * B));
      const __m128i IsDot = _mm_cmpeq_epi8(X, Dots);
      const __m128i FromZero = _mm_sub_epi8(X, Zero);  // 0 to 9 for a digit, unsigned
      const __m128i IsDigit = _mm_cmpeq_epi8(_mm_min_epu8(FromZero, Nine), FromZero);
      StopBits |= uint64_t(unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(X, Blank), IsDot)))) << (16 * B);
      DotBits |= uint64_t(unsigned(_mm_movemask_epi8(IsDot))) << (16 * B);
      DigitBits |= uint64_t(unsigned(_mm_movemask_epi8(IsDigit))) << (16 * B);
    }
    M.Stop[K] |= StopBits;
    Dot[K] = DotBits;
    Digit[K] = DigitBits;
  }
  if ((Len & 63) != 0) {  // what the last block holds past the line takes no digit
    const uint64_t InLine = (uint64_t(1) << (Len & 63)) - 1;
    Dot[Len >> 6] &= InLine;
    Digit[Len >> 6] &= InLine;
  }
  MarkNumberDigits(Digit, Dot, (Len + 63) >> 6, M);
#else
  FindMoveStopsPlain(S, Len, M);
#endif
}

inline void FindBlankStops(const char* S, int Len, LineStopsRec& M) {
#if defined(__SSE2__)
  StartLineStops(Len, M);
  const __m128i Blank = _mm_set1_epi8(' ');
  for (int K = 0; K * 64 < Len; ++K) {
    uint64_t Bits = 0;
    const int Blocks = Len - 64 * K >= 64 ? 4 : (Len - 64 * K + 15) >> 4;
    for (int B = 0; B < Blocks; ++B) {
      const __m128i X = _mm_loadu_si128(reinterpret_cast<const __m128i*>(S + 64 * K + 16 * B));
      Bits |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(X, Blank)))) << (16 * B);
    }
    M.Stop[K] |= Bits;
  }
#else
  FindBlankStopsPlain(S, Len, M);
#endif
}

// The first stop at or after Pos, which lies below the stop at the line's length.
inline int NextStop(const LineStopsRec& M, int Pos) {
  int W = Pos >> 6;
  uint64_t Bits = M.Stop[W] >> (Pos & 63);
  if (Bits != 0) return Pos + std::countr_zero(Bits);
  while (M.Stop[++W] == 0) {
  }
  return W * 64 + std::countr_zero(M.Stop[W]);
}

// The length of the word that begins at bit Bit of word K of the line, StopK being that word's
// stops: mostly found in StopK alone, which the caller holds apart from its own writes.
inline int WordLenAt(const LineStopsRec& M, int K, uint64_t StopK, int Bit) {
  if (const uint64_t After = StopK >> Bit; After != 0) [[likely]] return std::countr_zero(After);
  return NextStop(M, K * 64 + Bit) - K * 64 - Bit;
}

// The bits of word W of the line where a word begins: a byte that is no stop after one that is,
// or the line's first byte.
inline uint64_t WordStarts(const LineStopsRec& M, int W) {
  const uint64_t Before = W == 0 ? 1 : M.Stop[W - 1] >> 63;
  return ~M.Stop[W] & ((M.Stop[W] << 1) | Before);
}
