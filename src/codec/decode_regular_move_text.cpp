#include "codec/decode_regular_move_text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "codec/ends_with_result.h"

namespace {

// A literal word longer than this takes the two steps, which keep long lines within bounds;
// up to it, no line comes near 255 characters.
constexpr uint32_t LongestLiteral = 32;

// The move numbers of every real game as text with their point, "1." to "999.", made at
// compile time; a later one is written out digit by digit.
struct alignas(16) MoveNumberRec {  // 16 bytes: its index is a shift
  char Ch[8];
  uint8_t Len;
};
constexpr uint32_t TabledNumbers = 1000;
constexpr std::array<MoveNumberRec, TabledNumbers> MakeMoveNumbers() {
  std::array<MoveNumberRec, TabledNumbers> T{};
  for (uint32_t N = 1; N < TabledNumbers; ++N) {
    char Digits[8] = {};
    uint32_t D = 0;
    for (uint32_t V = N; V != 0; V /= 10) Digits[D++] = char('0' + V % 10);
    for (uint32_t I = 0; I < D; ++I) T[N].Ch[I] = Digits[D - 1 - I];
    T[N].Ch[D] = '.';
    T[N].Len = uint8_t(D + 1);
  }
  return T;
}
constexpr std::array<MoveNumberRec, TabledNumbers> MoveNumbers = MakeMoveNumbers();
static_assert(MoveNumbers[9].Len == 2 && MoveNumbers[10].Ch[2] == '.' &&
              MoveNumbers[999].Len == 4 && MoveNumbers[100].Ch[0] == '1');

}  // namespace

// A token's separator is written with it: a space, or the line break in its place once the
// line has WrapColumn characters, and after every second one the next move number. The moves
// come in pairs, white's and black's, so that only white's get a number before them. When the
// last token is the result, the text goes back to where it stood before the separator in
// front of it.
uint32_t DecodeRegularMoveText(WorkRec& Work, const char* MoveLine, const RegularDecodeRec& Rec) {
  if (!MoveLine) return 0;
  return DecodeRegularMoveText(MoveLine, std::strlen(MoveLine), Rec, Work.OutBuf.get(), Work.BufSize);
}

uint32_t DecodeRegularMoveText(const char* MoveLine, size_t PackedLen, const RegularDecodeRec& Rec,
                               char* Out, size_t Cap) {
  const auto* Packed = reinterpret_cast<const uint8_t*>(MoveLine);
  if (!Packed) return 0;
  // Bounds the text once for the whole line, instead of at every token; a line too long for
  // that bound is left to the two steps, which check every step.
  if (RegularMoveTextRoom(PackedLen) > Cap) return 0;
  const std::array<PackedByteKind, 256>& Kind = Rec.MoveKinds;

  uint32_t O = 0;
  Out[O++] = '1';
  Out[O++] = '.';
  uint32_t LineEnd = WrapColumn;  // where the line is full, and the next separator breaks it
  uint32_t Number = 1;  // the move number last written
  size_t P = 0;
  uint32_t Len = 0;  // of the token last written, which ends the text
  uint32_t BeforeLast = O, EndOfBeforeLast = LineEnd;  // where the text and its line stood
                                                       // before the last token's separator
  enum Place { First, Spaced, Numbered };
  // The separator that a token's place asks for; the first token has its "1." already.
  auto WriteSeparator = [&](const Place Where) __attribute__((always_inline)) {
    if (Where == First) return;
    if (O >= LineEnd) {
      Out[O++] = '\r';
      Out[O++] = '\n';
      LineEnd = O + WrapColumn;
    } else {
      Out[O++] = ' ';
    }
    if (Where == Numbered) {
      ++Number;
      if (Number < TabledNumbers) [[likely]] {
        std::memcpy(Out + O, MoveNumbers[Number].Ch, 8);  // a fixed size: no library call
        O += MoveNumbers[Number].Len;
      } else {
        O = uint32_t(std::to_chars(Out + O, Out + O + 8, Number).ptr - Out);
        Out[O++] = '.';
      }
    }
  };
  // Reads the next token and writes it after its separator: 1, or 0 at the line's end, or
  // -1 when the line is not regular. Inlined by force: with its place known, each use
  // keeps only its own branches.
  auto Step = [&](const Place Where) __attribute__((always_inline)) -> int {
    const unsigned B = Packed[P];
    // A code takes one look-up, whether of one byte or two. After any byte but the NUL there
    // is at worst the NUL, whose step after a page byte is empty; at the NUL itself the NUL
    // is read again.
    const unsigned Next = Packed[P + (B != 0)];
    const RegularDecodeRec::MoveStepRec& S = Rec.MoveSteps[MoveStepIndex(Rec, B, Next)];
    if (S.Len != 0) [[likely]] {
      BeforeLast = O;
      EndOfBeforeLast = LineEnd;
      P += Rec.MoveCodeLength[B];
      Len = S.Len;
      if (Where == Spaced && O < LineEnd) [[likely]] {
        std::memcpy(Out + O, S.Text, 8);  // the space and the token in one copy
        O += Len + 1;
      } else {
        WriteSeparator(Where);
        std::memcpy(Out + O, S.Text + 1, 8);
        O += Len;
      }
      return 1;
    }
    const PackedByteKind K = Kind[B];
    if (K != LiteralByte) return K == EndByte ? 0 : -1;  // else a filler row, or a page
                                                          // byte at the end
    // A word and the space that ends it, all literal bytes.
    const size_t Start = P;
    while (Kind[Packed[P]] == LiteralByte && Packed[P] != ' ') {
      if (P - Start == LongestLiteral) return -1;
      ++P;
    }
    if (P == Start || Packed[P] != ' ') return -1;
    Len = uint32_t(P - Start);
    ++P;
    BeforeLast = O;
    EndOfBeforeLast = LineEnd;
    WriteSeparator(Where);
    for (uint32_t I = 0; I < Len; ++I) Out[O + I] = char(Packed[Start + I]);
    O += Len;
    return 1;
  };

  int Got = Step(First);
  if (Got != 1) return 0;
  for (;;) {
    Got = Step(Spaced);
    if (Got != 1) break;
    Got = Step(Numbered);
    if (Got != 1) break;
  }
  if (Got < 0) return 0;
  const std::string_view Last(Out + O - Len, Len);
  if (const std::string_view Result = ResultText(Last); !Result.empty()) {
    O = BeforeLast;
    // A last line that is already full leaves the result alone on the next one.
    if (O >= EndOfBeforeLast) {
      Out[O++] = '\r';
      Out[O++] = '\n';
    }
    const size_t ResultLen = Result.size();
    std::memcpy(Out + O, Result.data(), ResultLen);
    O += uint32_t(ResultLen);
  }
  Out[O++] = '\r';
  Out[O++] = '\n';
  Out[O] = 0;
  return O;
}
