#include "core/codec/pack_tag_line.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/codec/byte_blocks.h"
#include "core/codec/line_stops.h"
#include "core/codec/packed_line_append.h"
#include "core/codec/quick_find_tag.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using byte_blocks::LoadLittle;

void EmitTagToken(std::string_view Word, PackedLineRec& Out) {
  const TagSlotRec* Slot = Word.size() <= MaxTagLen
                               ? QuickTagSlot(KeyOfTagWord(Word.data(), Word.size()), Word.data())
                               : nullptr;
  if (Slot == nullptr) {
    AppendPackedText(Out, Word);
    return;
  }
  for (int I = 0; I < Slot->CodeLen; ++I) AppendPackedByte(Out, uint8_t(Slot->Code[I]));
}

void PackTagLinePlain(std::string_view Line, PackedLineRec& Out) {
  Out.Len = 0;
  size_t Start = 0;
  while (Start < Line.size()) {
    size_t End = Start;
    while (End < Line.size() && Line[End] != ' ') ++End;
    if (End > Start) {
      const std::string_view Word = Line.substr(Start, End - Start);
      if (const int Row = FindTag(Word); Row != 0) {
        AppendPackedCode(Out, TagRow(Row).Page, TagRow(Row).Low);
      } else {
        AppendPackedText(Out, Word);
      }
    }
    Start = End + 1;
  }
}

// The blanks of the whole line are found first, sixteen bytes at a time, and the words walked
// from their bits; a word's key is two 8-byte loads, and a word that is no tag is copied eight
// bytes at a time. The line is read where it lies when its buffer has room for the loads past
// its end, else from a copy with spare bytes.
char* PackTagLineInto(const char* Ch, int Len, int Cap, char* Out) {
  // The blank search reads up to 15 bytes past the line, a word's pieces up to 7.
  LineSpareRec InSpare;
  const char* const In = SearchableLine(Ch, Len, Cap, InSpare);
  LineStopsRec Stops;
  FindBlankStops(In, Len, Stops);
  char* P = Out;
  for (int K = 0; K * 64 < Len; ++K) {
    const char* const Base = In + K * 64;
    const uint64_t StopK = Stops.Stop[K];
    for (uint64_t Starts = WordStarts(Stops, K); Starts != 0; Starts &= Starts - 1) {
      const int Bit = std::countr_zero(Starts);
      const char* const Word = Base + Bit;
      const size_t WordLen = size_t(WordLenAt(Stops, K, StopK, Bit));
      if (WordLen <= MaxTagLen) {
        const uint64_t Head = LoadLittle(Word);
        const TagWordKey Key{WordLen >= 8 ? Head : Head & ((uint64_t(1) << (8 * WordLen)) - 1),
                             WordLen >= 8 ? LoadLittle(Word + WordLen - 8) : 0, uint32_t(WordLen)};
        if (const TagSlotRec* Slot = QuickTagSlot(Key, Word); Slot != nullptr) {
          std::memcpy(P, Slot->Code, 2);
          P += Slot->CodeLen;
          continue;
        }
      }
      for (size_t I = 0; I < WordLen; I += 8) std::memcpy(P + I, Word + I, 8);
      P += WordLen;
      *P++ = ' ';
    }
  }
  return P;
}

void PackTagLine(const ShortStr<255>& Line, PackedLineRec& Out) {
  static_assert(PackedLineRec::Capacity >= LineStopsRec::MaxLen + 1);
  char Spare[PackedLineRoom(LineStopsRec::MaxLen)];
  const bool Fits = PackedLineRoom(Line.Len) <= size_t(PackedLineRec::Capacity);
  char* const Pk = Fits ? Out.Ch : Spare;
  const char* const End = PackTagLineInto(Line.Ch, Line.Len, Line.Capacity, Pk);
  if (!Fits) std::memcpy(Out.Ch, Pk, size_t(End - Pk));
  Out.Len = uint16_t(End - Pk);
}

namespace {

// A slot's line with its length byte is read in whole 16-byte pieces, and so is its packed
// form, which never takes more than the line and one blank.
constexpr int SlotPieces = (TagLineCacheRec::MaxLen + 2) / 16;
static_assert(sizeof(TagLineCacheRec::SlotRec::Line) + 1 == 16 * SlotPieces);

// True when the first Len bytes at A and B are the same; both have SlotPieces pieces to read.
bool SameLine(const char* A, const char* B, int Len) {
#if defined(__SSE2__)
  uint64_t Equal = 0;
  for (int K = 0; K < SlotPieces; ++K) {
    const __m128i X = _mm_loadu_si128(reinterpret_cast<const __m128i*>(A + 16 * K));
    const __m128i Y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(B + 16 * K));
    Equal |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(X, Y)))) << (16 * K);
  }
  const uint64_t InLine = (uint64_t(1) << Len) - 1;
  return (Equal & InLine) == InLine;
#else
  return std::memcmp(A, B, size_t(Len)) == 0;
#endif
}

size_t TagLineSlot(const char* Ch, int Len) {
  const uint64_t Head = LoadLittle(Ch);
  const uint64_t Tail = LoadLittle(Ch + Len - 8);
  const uint64_t H = (Head ^ (Tail * 0xC2B2AE3D27D4EB4Full) ^ uint64_t(Len)) * 0x9E3779B97F4A7C15ull;
  return size_t(H >> (64 - TagLineCacheRec::SlotBits));
}

}  // namespace

char* PackTagLineCached(TagLineCacheRec& Cache, const char* Ch, int Len, int Cap, char* Out) {
  if (Len < 8 || Len > TagLineCacheRec::MaxLen || Cap < 16 * SlotPieces) {
    return PackTagLineInto(Ch, Len, Cap, Out);
  }
  TagLineCacheRec::SlotRec& Slot = Cache.Slot[TagLineSlot(Ch, Len)];
  if (Slot.LineLen == Len && SameLine(Slot.Line, Ch, Len)) {
    // Whole pieces: the packed form rounded up to 16 bytes lies within the line's room.
    byte_blocks::CopyInBlocks(Out, Slot.Packed, Slot.PackedLen);
    return Out + Slot.PackedLen;
  }
  char* const End = PackTagLineInto(Ch, Len, Cap, Out);
  std::memcpy(Slot.Line, Ch, size_t(Len));
  Slot.LineLen = uint8_t(Len);
  Slot.PackedLen = uint8_t(End - Out);
  std::memcpy(Slot.Packed, Out, Slot.PackedLen);
  return End;
}
