#include "core/codec/holds_reserved_byte.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/dictionary/move_table.h"
#include "core/codec/byte_blocks.h"

namespace {

void FillReservedTable(ReservedTableRec& R, const ByteSet& Reserved) {
  R.Set = Reserved;
  for (size_t B = 0; B < 256; ++B) R.Table[B] = Reserved[B] ? 1 : 0;
  R.MoveAlphabetFree = true;
  for (const char C : std::string_view(MoveAlphabet)) {
    if (R.Table[uint8_t(C)] != 0) R.MoveAlphabetFree = false;
  }
  R.PrintableFree = true;
  for (size_t B = 32; B < 128; ++B) {
    if (R.Table[B] != 0) R.PrintableFree = false;
  }
}

bool AnyInTable(const std::array<uint8_t, 256>& Table, const char* S, int Len) {
  unsigned Found = 0;
  int I = 0;
  for (; I + 4 <= Len; I += 4) {
    Found |= Table[uint8_t(S[I])] | Table[uint8_t(S[I + 1])] | Table[uint8_t(S[I + 2])] |
             Table[uint8_t(S[I + 3])];
  }
  for (; I < Len; ++I) Found |= Table[uint8_t(S[I])];
  return Found != 0;
}

}  // namespace

const ReservedTableRec& ReservedTableFor(const ByteSet& Reserved) {
  // One cache per thread: packers on several threads each keep their own two sets.
  thread_local ReservedTableRec Kept[2];
  thread_local int Filled = 0;
  thread_local int Next = 0;
  for (int K = 0; K < Filled; ++K) {
    if (std::memcmp(&Kept[K].Set, &Reserved, sizeof Reserved) == 0) return Kept[K];
  }
  ReservedTableRec& R = Kept[Next];
  Next = 1 - Next;
  if (Filled < 2) ++Filled;
  FillReservedTable(R, Reserved);
  return R;
}

namespace {

// True when one of the 16 or 8 bytes at S is a control or high byte (below 32, or 128 up).
#if defined(__SSE2__)
bool BlockOf16Unprintable(const char* S) {
  // A signed compare puts the bytes from 128 up below 32 too.
  const __m128i X = _mm_loadu_si128(reinterpret_cast<const __m128i*>(S));
  return _mm_movemask_epi8(_mm_cmplt_epi8(X, _mm_set1_epi8(' '))) != 0;
}
#endif
bool BlockOf8Unprintable(const char* S) {
  using byte_blocks::Highs, byte_blocks::Ones;
  const uint64_t Block = byte_blocks::LoadLittle(S);
  return ((((Block - Ones * 32) & ~Block) | Block) & Highs) != 0;
}

}  // namespace

// When only control and high bytes are reserved, sixteen bytes (with SSE2) or eight are passed
// at once while all of them lie from 32 to 127, the last block laid over the one before it so
// that no byte is left to the table; from a block that holds another byte, the table decides.
bool HoldsReservedByte(const char* S, int Len, const ReservedTableRec& R) {
  int I = 0;
  if (R.PrintableFree) {
#if defined(__SSE2__)
    if (Len >= 16) {
      for (; I + 16 <= Len; I += 16) {
        if (BlockOf16Unprintable(S + I)) return AnyInTable(R.Table, S + I, Len - I);
      }
      return I < Len && BlockOf16Unprintable(S + Len - 16) && AnyInTable(R.Table, S + I, Len - I);
    }
#endif
    if (Len >= 8) {
      for (; I + 8 <= Len; I += 8) {
        if (BlockOf8Unprintable(S + I)) return AnyInTable(R.Table, S + I, Len - I);
      }
      return I < Len && BlockOf8Unprintable(S + Len - 8) && AnyInTable(R.Table, S + I, Len - I);
    }
  }
  return AnyInTable(R.Table, S + I, Len - I);
}
