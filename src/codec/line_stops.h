#pragma once
// Where a line's words end: one bit for each byte that is a blank or a dot, found sixteen bytes
// at a time where the machine has SSE2, so that a line's words are walked by bit tricks.
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Bit I % 64 of Stop[I / 64] is set when byte I of the line is a blank or a dot, and for every
// position from the line's length on: the end of a line stops its last word, and nothing past
// it starts one.
struct LineStopsRec {
  static constexpr int MaxLen = 255;
  static constexpr int Words = (MaxLen + 1 + 63) / 64;
  uint64_t Stop[Words];
};

// Marks from the line's length on; every bit below it is already marked.
inline void MarkPastLineEnd(int Len, LineStopsRec& M) {
  const int W = Len >> 6;
  M.Stop[W] |= ~uint64_t(0) << (Len & 63);
  for (int K = W + 1; K < LineStopsRec::Words; ++K) M.Stop[K] = ~uint64_t(0);
}

// The byte-by-byte form: the fast one's oracle, and the routine of machines without SSE2.
inline void FindLineStopsPlain(const char* S, int Len, LineStopsRec& M) {
  for (uint64_t& W : M.Stop) W = 0;
  for (int I = 0; I < Len; ++I) {
    if (S[I] == ' ' || S[I] == '.') M.Stop[I >> 6] |= uint64_t(1) << (I & 63);
  }
  MarkPastLineEnd(Len, M);
}

// Len is at most MaxLen, and the bytes at S are readable up to Len rounded up to 16: the last
// block is read whole, and what it holds past the line is covered by MarkPastLineEnd.
inline void FindLineStops(const char* S, int Len, LineStopsRec& M) {
#if defined(__SSE2__)
  for (uint64_t& W : M.Stop) W = 0;
  const __m128i Blank = _mm_set1_epi8(' ');
  const __m128i Dot = _mm_set1_epi8('.');
  for (int C = 0; C * 16 < Len; ++C) {
    const __m128i X = _mm_loadu_si128(reinterpret_cast<const __m128i*>(S + 16 * C));
    const unsigned Bits = unsigned(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(X, Blank), _mm_cmpeq_epi8(X, Dot))));
    M.Stop[C >> 2] |= uint64_t(Bits) << (16 * (C & 3));
  }
  MarkPastLineEnd(Len, M);
#else
  FindLineStopsPlain(S, Len, M);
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

// The bits of word W of the line where a word begins: a byte that is no stop after one that is,
// or the line's first byte.
inline uint64_t WordStarts(const LineStopsRec& M, int W) {
  const uint64_t Before = W == 0 ? 1 : M.Stop[W - 1] >> 63;
  return ~M.Stop[W] & ((M.Stop[W] << 1) | Before);
}
