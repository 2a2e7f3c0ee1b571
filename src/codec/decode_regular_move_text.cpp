#include "codec/decode_regular_move_text.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "codec/ends_with_result.h"

namespace {

// A literal word longer than this takes the two steps, which keep long lines within bounds;
// up to it, no line comes near 255 characters.
constexpr uint32_t LongestLiteral = 32;
// Each packed byte gives at most this many bytes of move text: a token of at most 7
// characters (8 copied), a line break and a move number; a literal character gives one, and
// the space ending a literal word no more than a line break and a move number.
constexpr uint32_t TextPerPackedByte = 16;
// The leading "1.", the result and its line breaks, the NUL.
constexpr uint32_t TextBesideTokens = 16;

// A move number and its point as text, counted up in place: "1." becomes "2.", "9." "10.".
struct MoveNumberRec {
  char Ch[8] = {'1', '.'};
  uint32_t Len = 2;

  void CountUp() {
    if (Ch[Len - 2] != '9') {  // nine times out of ten
      ++Ch[Len - 2];
      return;
    }
    int I = int(Len) - 2;  // the last digit
    while (I >= 0 && Ch[I] == '9') Ch[I--] = '0';
    if (I >= 0) {
      ++Ch[I];
      return;
    }
    std::memmove(Ch + 1, Ch, Len);  // all nines: one digit more; at most 5 digits fit a game
    Ch[0] = '1';
    ++Len;
  }
};

}  // namespace

// A token's separator is written when the next token comes: a space, or the line break in
// its place once the line has WrapColumn characters, and after every second one the next move
// number. The moves come in pairs, white's and black's, so that only black's get a number
// after them. When the last token is the result, the text goes back to where it stood before
// the separator in front of it.
uint32_t DecodeRegularMoveText(WorkRec& Work, const char* MoveLine, const RegularDecodeRec& Rec) {
  const auto* Packed = reinterpret_cast<const uint8_t*>(MoveLine);
  const uint32_t Cap = Work.BufSize;
  if (!Packed) return 0;
  // Bounds the text once for the whole line, instead of at every token; a line too long for
  // that bound is left to the two steps, which check every step.
  const size_t PackedLen = std::strlen(reinterpret_cast<const char*>(Packed));
  if (PackedLen * TextPerPackedByte + TextBesideTokens >= Cap) return 0;
  const std::array<PackedByteKind, 256>& Kind = Rec.MoveKinds;
  char* Out = Work.OutBuf.get();

  uint32_t O = 0;
  Out[O++] = '1';
  Out[O++] = '.';
  uint32_t LineStart = 0;
  MoveNumberRec Number;
  size_t P = 0;
  const char* Text = nullptr;  // the token last read
  uint32_t Len = 0;
  bool Literal = false;
  // The three steps below are inlined by force: each is used twice in the loop, and a call
  // would cost more than the step.
  // Reads the next token into Text and Len: 1, or 0 at the line's end, or -1 when the line
  // is not regular.
  auto ReadToken = [&]() __attribute__((always_inline)) -> int {
    const uint8_t B = Packed[P];
    const PackedByteKind K = Kind[B];
    if (K <= PageByte) {
      // One byte or two, told apart by arithmetic: which of the two a code takes is no more
      // foreseeable than the moves are. After a code byte there is at worst the NUL.
      const unsigned Next = Packed[P + 1];
      const unsigned TwoBytes = K == PageByte;
      if ((TwoBytes & (Next == 0)) != 0) return -1;
      const unsigned Row = CodeRowOf(B, Next, TwoBytes);
      P += 1 + TwoBytes;
      const RegularDecodeRec::MoveRowRec& R = Rec.Moves[size_t(Row - 1)];
      Text = R.Text;
      Len = R.Len;
      Literal = false;
      return Len == 0 ? -1 : 1;  // a filler row gives only a space
    }
    if (K != LiteralByte) return 0;
    // A word and the space that ends it, all literal bytes.
    const size_t Start = P;
    while (Kind[Packed[P]] == LiteralByte && Packed[P] != ' ') {
      if (P - Start == LongestLiteral) return -1;
      ++P;
    }
    if (P == Start || Packed[P] != ' ') return -1;
    Text = reinterpret_cast<const char*>(Packed + Start);
    Len = uint32_t(P - Start);
    Literal = true;
    ++P;
    return 1;
  };
  auto WriteToken = [&]() __attribute__((always_inline)) {
    if (Literal) {
      for (uint32_t K = 0; K < Len; ++K) Out[O + K] = Text[K];
    } else {
      std::memcpy(Out + O, Text, 8);  // a fixed size: no library call
    }
    O += Len;
  };
  auto WriteSeparator = [&]() __attribute__((always_inline)) {
    if (O - LineStart >= WrapColumn) {
      Out[O++] = '\r';
      Out[O++] = '\n';
      LineStart = O;
    } else {
      Out[O++] = ' ';
    }
  };

  int Got = ReadToken();
  if (Got != 1) return 0;
  uint32_t BeforeLast = O, LineOfBeforeLast = LineStart;  // where the text stood before the
  WriteToken();                                           // last token and its separator
  for (;;) {
    Got = ReadToken();
    if (Got != 1) break;
    BeforeLast = O;
    LineOfBeforeLast = LineStart;
    WriteSeparator();
    WriteToken();
    Got = ReadToken();
    if (Got != 1) break;
    BeforeLast = O;
    LineOfBeforeLast = LineStart;
    WriteSeparator();
    Number.CountUp();
    std::memcpy(Out + O, Number.Ch, 8);
    O += Number.Len;
    WriteToken();
  }
  if (Got < 0) return 0;
  if (const std::string_view Result = ResultText(std::string_view(Text, Len)); !Result.empty()) {
    O = BeforeLast;
    // A last line that is already full leaves the result alone on the next one.
    if (O - LineOfBeforeLast >= WrapColumn) {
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
