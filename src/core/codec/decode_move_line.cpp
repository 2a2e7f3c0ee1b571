#include "core/codec/decode_move_line.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <string_view>

#include "core/codec/byte_blocks.h"
#include "core/codec/code_bytes_rec.h"
#include "core/codec/decode_codes.h"
#include "core/codec/ends_with_result.h"
#include "core/dictionary/packed_format.h"

namespace {

// The longest line that a PGN file may hold, and the pack pass reads.
constexpr uint32_t MaxLine = LineCap;
constexpr uint32_t NoSpace = UINT32_MAX;
// Room kept free at each step of the renumbering: one character, a move number with its
// point, or a line end; and at the end the result, CR LF and the NUL.
constexpr uint32_t StepRoom = 16;

// Place (0 to 8) of the first byte of Bytes that is zero or equal to Stop.
uint32_t FirstOf(const char* Bytes, char Stop) {
  if constexpr (std::endian::native != std::endian::little) {
    uint32_t I = 0;
    while (I < 8 && Bytes[I] && Bytes[I] != Stop) ++I;
    return I;
  }
  const uint64_t Word = byte_blocks::LoadLittle(Bytes);
  const uint64_t Found = byte_blocks::FirstEqualMark(Word, 0) | byte_blocks::FirstEqualMark(Word, uint8_t(Stop));
  return Found ? uint32_t(std::countr_zero(Found) / 8) : 8u;
}

// A move of MoveLen characters has just taken the line past MaxLine (only a word that is no
// move does that): the line ends at the space before the move instead, and when the move and
// its number still do not fit, between the number and the move. A move number standing alone
// and the lines around it pack back to the same bytes.
void KeepWithinLine(char* Out, uint32_t& O, uint32_t& LineStart, uint32_t& SpaceAt,
                    uint32_t MoveLen) {
  if (SpaceAt != NoSpace) {
    std::memmove(Out + SpaceAt + 2, Out + SpaceAt + 1, O - SpaceAt - 1);
    Out[SpaceAt] = '\r';
    Out[SpaceAt + 1] = '\n';
    ++O;
    LineStart = SpaceAt + 2;
    SpaceAt = NoSpace;
  }
  const uint32_t MoveStart = O - MoveLen;
  if (O - LineStart > MaxLine && MoveStart > LineStart) {
    std::memmove(Out + MoveStart + 2, Out + MoveStart, MoveLen);
    Out[MoveStart] = '\r';
    Out[MoveStart + 1] = '\n';
    O += 2;
    LineStart = MoveStart + 2;
  }
}

}  // namespace

std::string_view DecodeMoveLine(const DecodeTablesRec& Tables, DecodeBufRec& Bufs,
                                const char* MoveLine) {
  const MoveEntry* Table = Tables.MoveDecodeTable.get();
  auto AppendToken = [Table](int Row, char* Dst, uint32_t Room) -> uint32_t {
    // A token is at most 7 characters, NUL-padded to 8: the 8 bytes are copied at once, and
    // the length is the place of the first NUL among them.
    static_assert(sizeof(MoveEntry::Token) == 8);
    const char* Token = Table[Row - 1].Token;
    const uint32_t L = FirstOf(Token, 0);
    if (L + 1 > Room) return 0u;
    if (Room >= 8) {
      std::memcpy(Dst, Token, 8);
    } else {
      std::memcpy(Dst, Token, L);
    }
    Dst[L] = ' ';
    return L + 1;
  };
  if (!DecodeCodes(MoveLine, DictionaryCodeBytes().MoveCodeBytes, AppendToken, Bufs.GameBuf.get(),
                   Bufs.BufSize))
    return DecodeOverflowMsg;
  return {};
}

std::string_view RenumberMoves(DecodeBufRec& Bufs) {
  char* In = Bufs.GameBuf.get();
  char* Out = Bufs.OutBuf.get();
  const uint32_t Cap = Bufs.BufSize;
  const size_t Len = strnlen(In, Cap);
  if (Len == Cap) return DecodeOverflowMsg;
  // A game stored without move text keeps none.
  if (Len == 0) {
    Out[0] = 0;
    return {};
  }

  // The result is the whole last token; a text that ended before its result (the last game
  // of a file cut short) keeps every move and gets no result.
  size_t End = Len;
  if (In[End - 1] == ' ') --End;
  size_t Start = End;
  while (Start > 0 && In[Start - 1] != ' ') --Start;
  const std::string_view Result = ResultText(std::string_view(In + Start, End - Start));
  const size_t BodyLen = !Result.empty() ? (Start > 0 ? Start - 1 : 0) : End;
  In[BodyLen] = 0;

  uint32_t O = 0;
  if (Cap < 2 * StepRoom) return DecodeOverflowMsg;
  Out[O++] = '1';
  Out[O++] = '.';
  uint32_t LineStart = 0;      // the column is O - LineStart
  uint32_t SpaceAt = NoSpace;  // the last space written on the current line
  int Spaces = 0;
  int MoveNumber = 1;
  bool JustBroken = false;
  size_t J = 0;
  while (J < BodyLen) {
    if (In[J] != ' ') {
      // A whole move at once; a line breaks only after a move followed by a space.
      // Eight characters at a time while both buffers have room for them: the move ends at
      // the first space, or at the NUL that ends the moves.
      const uint32_t Before = O;
      for (uint32_t N = 8; N == 8;) {
        if (J + 8 > Cap || O + 8 + StepRoom >= Cap) {
          do {
            if (O + StepRoom >= Cap) return DecodeOverflowMsg;
            Out[O++] = In[J++];
          } while (J < BodyLen && In[J] != ' ');
          break;
        }
        std::memcpy(Out + O, In + J, 8);
        N = FirstOf(In + J, ' ');
        O += N;
        J += N;
      }
      if (O - LineStart > MaxLine) KeepWithinLine(Out, O, LineStart, SpaceAt, O - Before);
      if (O - LineStart >= WrapColumn && J < BodyLen) {
        Out[O++] = '\r';
        Out[O++] = '\n';
        LineStart = O;
        SpaceAt = NoSpace;
        JustBroken = true;
      }
      continue;
    }
    if (O + StepRoom >= Cap) return DecodeOverflowMsg;
    // The space that follows a line break is dropped.
    if (JustBroken) {
      JustBroken = false;
    } else {
      SpaceAt = O;
      Out[O++] = ' ';
    }
    if (++Spaces % 2 == 0) {
      ++MoveNumber;
      O = uint32_t(std::to_chars(Out + O, Out + Cap, MoveNumber).ptr - Out);
      Out[O++] = '.';
    }
    ++J;
  }
  if (O + StepRoom >= Cap) return DecodeOverflowMsg;
  if (!Result.empty()) {
    // A last line that is already full leaves the result alone on the next one.
    if (O - LineStart >= WrapColumn) {
      Out[O++] = '\r';
      Out[O++] = '\n';
    }
    const size_t N = Result.size();
    std::memcpy(Out + O, Result.data(), N);
    O += uint32_t(N);
  }
  Out[O++] = '\r';
  Out[O++] = '\n';
  Out[O] = 0;
  return {};
}
