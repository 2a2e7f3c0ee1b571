#pragma once
// The search for a PGN line's end, and on the way for what its blanks would need cleaning.
#include <bit>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct LineScanRec {
  size_t Stop;  // the first line end or Ctrl-Z, or the end of the scanned range
  bool Clean;   // the characters before Stop are blank-clean: CleanBlanks would change nothing
  bool Printable;  // every character before Stop lies from 32 to 127
};

// Scans Buf[From..To) for the first CR, LF or Ctrl-Z, and for what would need cleaning before
// it: a tab, two blanks in a row, a blank at either end; and whether a control or high byte
// lies before it, so that the line needs no test for reserved bytes when only those are
// reserved. The fastest routine this machine has, inline: the reader runs it on every line.
inline LineScanRec ScanPgnLine(const char* Buf, size_t From, size_t To);

// The same, eight bytes at a time in portable code: the routine every machine has, and the
// one the vector routine is tested against.
LineScanRec ScanPgnLineBlocks(const char* Buf, size_t From, size_t To);

// The bytes from P on, one at a time, to the stop; Clean and Printable say what came before.
LineScanRec FinishPgnLineByBytes(const char* Buf, size_t From, size_t P, size_t To, bool Clean,
                                 bool Printable);

#if defined(__SSE2__)

// The same, sixteen bytes at a time with SSE2. A block is first asked only whether it holds a
// byte below 32 or from 128 up (a stop byte, a tab, another control, a high byte): most blocks
// do not, and their blanks followed by a blank (the block laid over the one a byte further on)
// are gathered without a look. A block that does is looked at exactly: its first stop ends the
// line, and a tab or a pair below it makes the line one to clean.
inline LineScanRec ScanPgnLineWide(const char* Buf, size_t From, size_t To) {
  const __m128i Blanks = _mm_set1_epi8(' ');
  size_t P = From;
  __m128i Pairs = _mm_setzero_si128();  // the pairs of the blocks before P
  bool Marked = false;  // a tab or a pair found in a block before P
  bool Unprintable = false;  // a control or high byte found in a block before P
  for (; P + 17 <= To; P += 16) {
    const __m128i Block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Buf + P));
    const __m128i Next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Buf + P + 1));
    const __m128i BlockPairs =
        _mm_and_si128(_mm_cmpeq_epi8(Block, Blanks), _mm_cmpeq_epi8(Next, Blanks));
    // A signed compare puts the bytes from 128 up below 32 too.
    const unsigned LowMask = unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(Block, Blanks)));
    if (LowMask != 0) {
      const __m128i Stops = _mm_or_si128(
          _mm_or_si128(_mm_cmpeq_epi8(Block, _mm_set1_epi8(13)),
                       _mm_cmpeq_epi8(Block, _mm_set1_epi8(10))),
          _mm_cmpeq_epi8(Block, _mm_set1_epi8(26)));
      const __m128i Bad = _mm_or_si128(BlockPairs, _mm_cmpeq_epi8(Block, _mm_set1_epi8('\t')));
      const unsigned StopMask = unsigned(_mm_movemask_epi8(Stops));
      const unsigned BadMask = unsigned(_mm_movemask_epi8(Bad));
      if (StopMask != 0) {
        const int At = std::countr_zero(StopMask);
        const unsigned Before = (1u << At) - 1;
        const bool Dirty = Marked || _mm_movemask_epi8(Pairs) != 0 || (BadMask & Before) != 0;
        P += size_t(At);
        const bool Ends = P == From || (Buf[From] != ' ' && Buf[P - 1] != ' ');
        return {P, !Dirty && Ends, !Unprintable && (LowMask & Before) == 0};
      }
      Marked = Marked || BadMask != 0;
      Unprintable = true;
    }
    Pairs = _mm_or_si128(Pairs, BlockPairs);
  }
  return FinishPgnLineByBytes(Buf, From, P, To, !Marked && _mm_movemask_epi8(Pairs) == 0,
                              !Unprintable);
}

#else

inline LineScanRec ScanPgnLineWide(const char* Buf, size_t From, size_t To) {
  return ScanPgnLineBlocks(Buf, From, To);
}

#endif

inline LineScanRec ScanPgnLine(const char* Buf, size_t From, size_t To) {
  return ScanPgnLineWide(Buf, From, To);
}
