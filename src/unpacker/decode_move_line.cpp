#include "unpacker/decode_move_line.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "driver/error_screens.h"
#include "unpacker/decode_codes.h"

namespace {

constexpr int WrapColumn = 68;
// Room kept free at each step of the renumbering: one character, a move number with its
// point, or a line end; and at the end the result, CR LF and the NUL.
constexpr uint32_t StepRoom = 16;

// The result text, with its leading space, when Token is a result; else null.
const char* ResultText(std::string_view Token) {
  if (Token == "1-0") return " 1-0";
  if (Token == "0-1") return " 0-1";
  if (Token == "1/2-1/2") return " 1/2-1/2";
  return nullptr;
}

}  // namespace

void DecodeMoveLine(WorkRec& Work, int G) {
  const MoveEntry* Table = Work.MoveDecodeTable.get();
  auto TokenOf = [Table](int Row) {
    const MoveEntry& E = Table[Row - 1];
    return std::string_view(E.Token, strnlen(E.Token, sizeof(E.Token)));
  };
  DecodeCodes(Game(Work, G).MoveLine.get(), Work.MoveCodeBytes, TokenOf, Work.GameBuf.get(),
              Work.BufSize);
}

void RenumberMoves(WorkRec& Work) {
  char* In = Work.GameBuf.get();
  char* Out = Work.OutBuf.get();
  const uint32_t Cap = Work.BufSize;
  const size_t Len = strnlen(In, Cap);
  if (Len == Cap) FatalError(DecodeOverflowMsg);
  // A game stored without move text keeps none.
  if (Len == 0) {
    Out[0] = 0;
    return;
  }

  // The result is the whole last token; a text that ended before its result (the last game
  // of a file cut short) keeps every move and gets no result.
  size_t End = Len;
  if (In[End - 1] == ' ') --End;
  size_t Start = End;
  while (Start > 0 && In[Start - 1] != ' ') --Start;
  const char* Result = ResultText(std::string_view(In + Start, End - Start));
  const size_t BodyLen = Result ? (Start > 0 ? Start - 1 : 0) : End;
  In[BodyLen] = 0;

  uint32_t O = 0;
  if (Cap < 2 * StepRoom) FatalError(DecodeOverflowMsg);
  Out[O++] = '1';
  Out[O++] = '.';
  int Column = 2;
  int Spaces = 0;
  int MoveNumber = 1;
  bool JustBroken = false;
  for (size_t J = 0; J < BodyLen; ++J) {
    if (O + StepRoom >= Cap) FatalError(DecodeOverflowMsg);
    const char Ch = In[J];
    Out[O] = Ch;
    // The space that follows a line break is overwritten by what comes next.
    if (JustBroken && Ch == ' ') {
      JustBroken = false;
    } else {
      ++O;
      ++Column;
    }
    if (Ch == ' ') {
      if (++Spaces % 2 == 0) {
        ++MoveNumber;
        const auto Digits = std::to_chars(Out + O, Out + Cap, MoveNumber).ptr - (Out + O);
        O += uint32_t(Digits);
        Out[O++] = '.';
        Column += int(Digits) + 1;
      }
    } else if (Column >= WrapColumn && In[J + 1] == ' ') {
      Out[O++] = '\r';
      Out[O++] = '\n';
      Column = 0;
      JustBroken = true;
    }
  }
  if (O + StepRoom >= Cap) FatalError(DecodeOverflowMsg);
  if (Result) {
    // A last line that is already full leaves the result alone on the next one.
    if (Column >= WrapColumn) {
      Out[O++] = '\r';
      Out[O++] = '\n';
    }
    const size_t N = std::strlen(Result);
    std::memcpy(Out + O, Result, N);
    O += uint32_t(N);
  }
  Out[O++] = '\r';
  Out[O++] = '\n';
  Out[O] = 0;
}
