#include "core/codec/decode_regular_move_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "core/codec/ends_with_result.h"
#include "core/dictionary/packed_format.h"

namespace {

// A literal word longer than this takes the two steps, which keep long lines within bounds;
// up to it, no line comes near 255 characters.
constexpr uint32_t LongestLiteral = 32;
// A word begins before the NUL, so that its piece ends within a padded line's slack.
static_assert(LongestLiteral <= LineSlack);

// The move numbers of every real game as text after a space, " 1." to " 999.", made at
// compile time, so that a number and the space before it are written as one piece; a later
// one is written out digit by digit.
struct alignas(16) MoveNumberRec {  // 16 bytes: its index is a shift
  char Ch[9];
  uint8_t Len;  // with the space
};
constexpr uint32_t TabledNumbers = 1000;
constexpr std::array<MoveNumberRec, TabledNumbers> MakeMoveNumbers() {
  std::array<MoveNumberRec, TabledNumbers> T{};
  for (uint32_t N = 1; N < TabledNumbers; ++N) {
    char Digits[8] = {};
    uint32_t D = 0;
    for (uint32_t V = N; V != 0; V /= 10) Digits[D++] = char('0' + V % 10);
    T[N].Ch[0] = ' ';
    for (uint32_t I = 0; I < D; ++I) T[N].Ch[1 + I] = Digits[D - 1 - I];
    T[N].Ch[1 + D] = '.';
    T[N].Len = uint8_t(D + 2);
  }
  return T;
}
constexpr std::array<MoveNumberRec, TabledNumbers> MoveNumbers = MakeMoveNumbers();
static_assert(MoveNumbers[9].Len == 3 && MoveNumbers[10].Ch[3] == '.' &&
              MoveNumbers[999].Len == 5 && MoveNumbers[100].Ch[1] == '1');

// The longest line whose move numbers all have rows: each token takes a packed byte at
// least, and each number after the first comes with two tokens.
constexpr size_t LongestTabledLine = 2 * (TabledNumbers - 1) - 1;
static_assert(1 + (LongestTabledLine - 1) / 2 <= TabledNumbers - 1);

// A token's separator is written with it: a space, or the line break in its place once the
// line has WrapColumn characters, and after every second one the next move number. The moves
// come in pairs, white's and black's, so that only white's get a number before them. When the
// last token is the result, the text goes back to where it stood before the separator in
// front of it, which is found again from the token's place, not kept at every token.
template <LineTail Tail>
uint32_t DecodeMoves(const char* MoveLine, size_t PackedLen, const RegularDecodeRec& Rec,
                     char* Out, size_t Cap) {
  constexpr bool Padded = Tail == LineTail::Padded;
  const auto* Packed = reinterpret_cast<const uint8_t*>(MoveLine);
  if (!Packed) return 0;
  // Bounds the text once for the whole line, instead of at every token; a line too long for
  // that bound is left to the two steps, which check every step.
  if (RegularMoveTextRoom(PackedLen) > Cap) return 0;
  const std::array<PackedByteKind, 256>& Kind = Rec.MoveKinds;

  // The writing point and the line's end are pointers, so that a store needs no address
  // made from a base and an offset.
  char* W = Out;
  *W++ = '1';
  *W++ = '.';
  char* LineEnd = Out + WrapColumn;  // where the line is full, and the next separator breaks it
  // The row of the move number last written; past the table's last row, the number itself.
  const MoveNumberRec* NumberRow = &MoveNumbers[1];
  const MoveNumberRec* const LastNumberRow = &MoveNumbers[TabledNumbers - 1];
  uint32_t Number = TabledNumbers - 1;
  const uint8_t* Q = Packed;  // the reading point
  const uint8_t* const End = Packed + PackedLen;  // the NUL
  const char* const OutEnd = Out + Cap;
  // The length of the token last written, which ends the text, with one for a space: what a
  // table move's step holds, so that its text is taken and kept with one load.
  size_t SpacedLen = 1;
  enum Place { First, Spaced, Numbered };
  // The separator that a token's place asks for; the first token has its "1." already.
  auto WriteSeparator = [&](const Place Where, const auto Checked) __attribute__((always_inline)) {
    if (Where == First) return;
    if (W < LineEnd) [[likely]] {
      if (Where == Numbered && (!Checked || NumberRow != LastNumberRow)) [[likely]] {
        ++NumberRow;
        std::memcpy(W, NumberRow->Ch, 8);  // a fixed size: no library call
        W += NumberRow->Len;
        return;
      }
      *W++ = ' ';
    } else {
      *W++ = '\r';
      *W++ = '\n';
      LineEnd = W + WrapColumn;
      if (Where == Numbered && (!Checked || NumberRow != LastNumberRow)) [[likely]] {
        ++NumberRow;
        std::memcpy(W, NumberRow->Ch + 1, 8);  // the number without its space
        W += NumberRow->Len - 1;
        return;
      }
    }
    if (Where == Numbered) {
      ++Number;
      W = std::to_chars(W, W + 8, Number).ptr;
      *W++ = '.';
    }
  };
  // Reads the next token and writes it after its separator: 1, or 0 at the line's end, or
  // -1 when the line is not regular. Inlined by force: with its place known, each use
  // keeps only its own branches.
  auto Step = [&](const Place Where, const auto Checked) __attribute__((always_inline)) -> int {
    // The NUL ends the line; before it, a code takes one look-up, whether of one byte or two:
    // after any other byte there is at worst the NUL, whose step after a page byte is empty.
    // A padded line reads the byte after its NUL too, and its NUL's empty step ends it.
    if (!Padded && Q == End) return 0;
    const unsigned B = Q[0];
    const unsigned Next = Q[1];
    const unsigned I = MoveStepIndex(Rec, B, Next);
    const PackedByteKind K = Kind[B];
    // A code or not is told from its first byte's kind, which is known a load before the
    // step's length, so that a literal word's missed guess is found out sooner.
    if (K <= PageByte) [[likely]] {
      const size_t Took = Rec.MoveStepSpaced[I];
      if (Took == 0) return -1;  // a filler row, or a page byte at the end
      Q += CodeLength(B);
      SpacedLen = Took;
      uint64_t Text;
      std::memcpy(&Text, Rec.MoveStepTexts[I].data(), 8);
      // The full line stays a branch: picking the separator and the next line's end by masks
      // or conditional moves costs more per token than the break's missed guess once a line.
      if (Where == Spaced && W < LineEnd) [[likely]] {
        std::memcpy(W, &Text, 8);  // the space and the token in one copy
        W += SpacedLen;
      } else {
        WriteSeparator(Where, Checked);
        // The token without its space: the piece moved a byte within its register.
        Text = std::endian::native == std::endian::little ? Text >> 8 : Text << 8;
        std::memcpy(W, &Text, 8);
        W += SpacedLen - 1;
      }
      return 1;
    }
    if (K != LiteralByte) return K == EndByte ? 0 : -1;
    // A word and the space that ends it, all literal bytes.
    // The NUL is no word byte, so the line's end stops the search.
    // Counted from the word's start, so that a byte costs one load, one test and one step.
    const uint8_t* const Start = Q;
    const uint8_t* const Longest = Start + LongestLiteral;
    size_t Len = 0;
    while (Rec.MoveWordBytes[Start[Len]]) ++Len;
    if (Len == 0 || Len > LongestLiteral || Start[Len] != ' ') return -1;
    SpacedLen = Len + 1;
    Q = Start + Len + 1;
    WriteSeparator(Where, Checked);
    // A piece of fixed size when both the line and the buffer hold it.
    if ((Padded || Longest <= End) && W + LongestLiteral <= OutEnd) {
      std::memcpy(W, Start, LongestLiteral);
    } else {
      for (size_t I = 0; I < Len; ++I) W[I] = char(Start[I]);
    }
    W += Len;
    return 1;
  };

  int Got = Step(First, std::false_type{});
  if (Got != 1) return 0;
  Place LastPlace = First;  // of the token last written
  // Checked: whether the move numbers may run past the table, which only a long line can make.
  // The place of the last token is set where the line ends, not at every token.
  auto Run = [&](const auto Checked) __attribute__((always_inline)) {
    Got = Step(Spaced, Checked);
    if (Got != 1) return;
    for (;;) {
      Got = Step(Numbered, Checked);
      if (Got != 1) {
        LastPlace = Spaced;
        return;
      }
      Got = Step(Spaced, Checked);
      if (Got != 1) {
        LastPlace = Numbered;
        return;
      }
    }
  };
  if (PackedLen <= LongestTabledLine) {
    Run(std::false_type{});
  } else {
    Run(std::true_type{});
  }
  if (Got < 0) return 0;
  uint32_t O = uint32_t(W - Out);
  const uint32_t Len = uint32_t(SpacedLen - 1);
  const std::string_view Last(Out + O - Len, Len);
  if (const std::string_view Result = ResultText(Last); !Result.empty()) {
    // Where the separator before the result ends. A line end there stays: the line was full,
    // and the result goes alone on the next one; a space goes.
    uint32_t SeparatorEnd = O - Len;
    // A number's text is read back, its point and digits, so that the loop keeps no count
    // for this: a space or a line end stands before it.
    if (LastPlace == Numbered) {
      --SeparatorEnd;
      while (Out[SeparatorEnd - 1] >= '0' && Out[SeparatorEnd - 1] <= '9') --SeparatorEnd;
    }
    O = LastPlace == First || Out[SeparatorEnd - 1] == '\n' ? SeparatorEnd : SeparatorEnd - 1;
    const size_t ResultLen = Result.size();
    std::memcpy(Out + O, Result.data(), ResultLen);
    O += uint32_t(ResultLen);
  }
  Out[O++] = '\r';
  Out[O++] = '\n';
  Out[O] = 0;
  return O;
}

}  // namespace

uint32_t DecodeRegularMoveText(DecodeBufRec& Bufs, const char* MoveLine,
                               const RegularDecodeRec& Rec) {
  if (!MoveLine) return 0;
  return DecodeRegularMoveText(MoveLine, std::strlen(MoveLine), Rec, Bufs.OutBuf.get(),
                               Bufs.BufSize);
}

uint32_t DecodeRegularMoveText(const char* MoveLine, size_t PackedLen, const RegularDecodeRec& Rec,
                               char* Out, size_t Cap, LineTail Tail) {
  if (Tail == LineTail::Padded) return DecodeMoves<LineTail::Padded>(MoveLine, PackedLen, Rec, Out, Cap);
  return DecodeMoves<LineTail::Bare>(MoveLine, PackedLen, Rec, Out, Cap);
}
