#include "core/codec/decode_regular_tag_section.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/codec/moves_after_tags.h"

namespace {

// The longest line that a PGN file may hold; a longer one is left to the two steps, which
// break it.
constexpr uint32_t MaxLine = 255;
// A section shorter than this is damaged: the two steps end the run on it.
constexpr uint32_t ShortestText = 10;
// A literal word shorter than this is copied with its space as a piece of this size, when the
// line holds it.
constexpr size_t ShortWord = 32;
static_assert(ShortWord <= size_t(TagTokenRoom), "within the room a table word's copy has");
static_assert(ShortWord <= LineSlack && 8 <= LineSlack, "within a padded line's slack");
// A table word shorter than this is copied with its space as a piece of this size, a longer
// one as its whole row.
constexpr size_t ShortTableWord = 16;
static_assert(ShortTableWord <= size_t(TagTokenRoom));

// The high bit of each of the eight bytes that is no printable character other than the space
// (below 33 or above 126), exact for the first such byte, which is all a word's end needs:
// a borrow or a carry reaches only the bytes above it.
constexpr uint64_t NonPrintable(uint64_t Eight) {
  constexpr uint64_t Ones = ~uint64_t(0) / 255;
  constexpr uint64_t Highs = Ones * 128;
  const uint64_t Below = (Eight - Ones * 33) & ~Eight & Highs;
  const uint64_t Above = ((Eight + Ones * 1) | Eight) & Highs;
  return Below | Above;
}

// Each byte value at each place, among printable neighbours and the extremes: the first
// flagged byte is the first one outside 33 to 126.
constexpr bool NonPrintableFindsTheFirst() {
  for (unsigned Place = 0; Place < 8; ++Place) {
    for (uint64_t B = 0; B < 256; ++B) {
      for (const uint64_t Around : {0x2121212121212121ull, 0x7e7e7e7e7e7e7e7eull, 0ull,
                                    ~0ull, 0x7f20417f20417f20ull}) {
        const uint64_t Eight = (Around & ~(uint64_t(255) << (8 * Place))) | B << (8 * Place);
        int First = 8;
        for (int I = 7; I >= 0; --I) {
          const uint64_t C = (Eight >> (8 * I)) & 255;
          if (C < 33 || C > 126) First = I;
        }
        const uint64_t Stops = NonPrintable(Eight);
        if ((Stops == 0) != (First == 8)) return false;
        if (Stops != 0 && std::countr_zero(Stops) / 8 != First) return false;
      }
    }
  }
  return true;
}
static_assert(NonPrintableFindsTheFirst());

// The words come out one by one, each after the separator that the one before it gets: a
// line end between a word ending in "]" and one beginning with "[", else a space; the last
// word gets a line end.
template <LineTail Tail>
uint32_t DecodeTags(const char* TagLine, size_t PackedLen, const RegularDecodeRec& Rec, char* Out,
                    size_t Cap, uint32_t* LastLine) {
  constexpr bool Padded = Tail == LineTail::Padded;
  const auto* Packed = reinterpret_cast<const uint8_t*>(TagLine);
  if (!Packed) return 0;
  // The text is bounded once for the whole line.
  if (RegularTagSectionRoom(PackedLen) > Cap) return 0;
  const std::array<PackedByteKind, 256>& Kind = Rec.TagKinds;
  const char* const PackedEnd = TagLine + PackedLen + 1;  // after the NUL

  // Each word is written with a space after it, which is its separator when the next word
  // comes and is made a line end when the next word breaks the line or there is none: a
  // literal word's own packed space and a table word's padded one come in its copy.
  char* W = Out;  // the writing point
  char* LineStart = Out;
  uint32_t Breaks = 0;  // the line ends between words, which DecodeTagLine's text lacks
  bool AfterBracket = false;  // the word before ended in "]"
  for (size_t P = 0;;) {
    const uint8_t B = Packed[P];
    const PackedByteKind K = Kind[B];
    const char* Text;
    size_t Len;
    // A branch on the word's kind: reading every word both ways and keeping one by masks
    // costs more than the kinds' missed guesses.
    if (K <= PageByte) {
      // One byte or two, told apart by arithmetic: after a code byte there is at worst the NUL.
      const unsigned Next = Packed[P + 1];
      const unsigned Step = Rec.TagStepBase[B] | (Next & Rec.TagNextMask[B]);
      P += CodeLength(B);
      Len = Rec.TagLens[Step];
      if (Len == 0) return 0;  // a filler row: only a space; or a page byte at the end
      Text = Rec.TagTexts[Step].data();
      if (AfterBracket && Text[0] == '[') {
        if (uint32_t(W - 1 - LineStart) > MaxLine) return 0;
        W[-1] = '\r';
        *W++ = '\n';
        LineStart = W;
        ++Breaks;
      }
      // Fixed sizes: no library call. Most table words fit the first piece.
      if (Len < ShortTableWord) {
        std::memcpy(W, Text, ShortTableWord);
      } else {
        std::memcpy(W, Text, TagTokenRoom);
      }
    } else if (K == LiteralByte) {
      const size_t Start = P;
      if constexpr (std::endian::native == std::endian::little) {
        if (Rec.TagWordsPrintable) {
          // A padded line holds eight bytes from any place up to its NUL, which stops the search.
          while (Padded || P + 8 <= PackedLen) {
            uint64_t Eight;
            std::memcpy(&Eight, Packed + P, 8);
            if (const uint64_t Stops = NonPrintable(Eight); Stops != 0) {
              P += size_t(std::countr_zero(Stops) / 8);
              break;
            }
            P += 8;
          }
        }
      }
      while (Rec.TagWordBytes[Packed[P]]) ++P;
      if (P == Start || Packed[P] != ' ') return 0;
      Text = reinterpret_cast<const char*>(Packed + Start);
      Len = P - Start;
      ++P;
      if (AfterBracket && Text[0] == '[') {
        if (uint32_t(W - 1 - LineStart) > MaxLine) return 0;
        W[-1] = '\r';
        *W++ = '\n';
        LineStart = W;
        ++Breaks;
      }
      if (Len < ShortWord && (Padded || Text + ShortWord <= PackedEnd)) {
        std::memcpy(W, Text, ShortWord);  // a fixed size: no library call
      } else {
        std::memcpy(W, Text, Len + 1);
      }
    } else {
      break;
    }
    // A word after a tag that may read as the start of a move text there: the two steps give
    // it a line of its own when it needs one.
    if (AfterBracket && Text[0] != '[' && !OpensMoveText(Text[0]) &&
        BeginsMovesAfterTags(std::string_view(Text, Len)))
      return 0;
    W += Len + 1;
    AfterBracket = Text[Len - 1] == ']';
  }
  const uint32_t Decoded = uint32_t(W - Out) - Breaks;  // the length DecodeTagLine would give
  if (W == Out || Decoded < ShortestText || uint32_t(W - 1 - LineStart) > MaxLine) return 0;
  if (LastLine) *LastLine = uint32_t(LineStart - Out);
  W[-1] = '\r';
  *W++ = '\n';
  *W = 0;
  return uint32_t(W - Out);
}

}  // namespace

uint32_t DecodeRegularTagSection(DecodeBufRec& Bufs, const char* TagLine,
                                 const RegularDecodeRec& Rec) {
  if (!TagLine) return 0;
  return DecodeRegularTagSection(TagLine, std::strlen(TagLine), Rec, Bufs.OutBuf.get(),
                                 Bufs.BufSize);
}

uint32_t DecodeRegularTagSection(const char* TagLine, size_t PackedLen, const RegularDecodeRec& Rec,
                                 char* Out, size_t Cap, uint32_t* LastLine, LineTail Tail) {
  if (Tail == LineTail::Padded) {
    return DecodeTags<LineTail::Padded>(TagLine, PackedLen, Rec, Out, Cap, LastLine);
  }
  return DecodeTags<LineTail::Bare>(TagLine, PackedLen, Rec, Out, Cap, LastLine);
}
