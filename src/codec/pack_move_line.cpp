#include "codec/pack_move_line.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "codec/byte_blocks.h"
#include "codec/holds_reserved_byte.h"
#include "codec/packed_line_append.h"
#include "codec/quick_find_move.h"

namespace {

void AppendMoveCode(const MoveEntry& E, PackedLineRec& Out) {
  AppendPackedCode(Out, E.Page, E.Low);
}

using byte_blocks::LoadLittle;

using byte_blocks::Ones;
using byte_blocks::Low7;
using byte_blocks::Highs;

using byte_blocks::FirstEqualMark;

// 0x80 in each byte of Block that is a digit, 0 elsewhere; exact in every byte.
uint64_t DigitBytes(uint64_t Block) {
  const uint64_t B = Block & Low7;
  return (B + Ones * (0x80 - '0')) & ~(B + Ones * (0x80 - '9' - 1)) & ~Block & Highs;
}

// Word is its first Len characters (1 or more), with 8 readable bytes; Block holds its first
// 8. The writes of whole blocks are taken only while Out has room for them. False, with Out
// unfinished, when the word is not a move and holds a byte of Reserved (null when the line was
// tested whole already).
bool EmitMoveWordOf(uint64_t Block, const char* Word, size_t Len, PackedLineRec& Out,
                    const ReservedTableRec* Reserved) {
  if (Len <= MaxMoveLen) {
    const uint64_t Key = (Block & ((uint64_t(1) << (8 * Len)) - 1)) | (uint64_t(Len) << 56);
    if (const int Row = QuickMoveRow(Key); Row != 0) {
      const int CodeLen = MoveHash.CodeLen[Row];
      if (CodeLen != 0 && Out.Len + 2 <= PackedLineRec::Capacity) {
        std::memcpy(Out.Ch + Out.Len, MoveHash.Code[Row], 2);
        Out.Len = uint16_t(Out.Len + CodeLen);
      } else {
        AppendMoveCode(MoveHash.Rows[Row], Out);
      }
      return true;
    }
  }
  if (Reserved) {
    for (size_t K = 0; K < Len; ++K) {
      if (Reserved->Table[uint8_t(Word[K])] != 0) return false;
    }
  }
  if (Len <= 8 && Out.Len + 9 <= PackedLineRec::Capacity) {
    std::memcpy(Out.Ch + Out.Len, Word, 8);  // the bytes past the word are overwritten next
    Out.Len = uint16_t(Out.Len + Len);
    Out.Ch[Out.Len++] = ' ';
  } else {
    AppendPackedText(Out, std::string_view(Word, Len));
  }
  return true;
}

}  // namespace

void EmitMoveToken(std::string_view Word, PackedLineRec& Out) {
  if (const int Row = QuickFindMove(Word); Row != 0) {
    AppendMoveCode(MoveHash.Rows[Row], Out);
  } else {
    AppendPackedText(Out, Word);
  }
}

void PackMoveLine(WorkRec& /*Work*/, std::string_view Line, PackedLineRec& Out) {
  Out.Len = 0;
  // Words are a few characters long: a plain scan beats a library search per word.
  const char* S = Line.data();
  const size_t Len = Line.size();
  size_t Start = 0;
  while (Start < Len) {
    size_t End = Start;
    while (End < Len && S[End] != ' ') ++End;
    if (End > Start) EmitMoveToken(std::string_view(S + Start, End - Start), Out);
    Start = End + 1;
  }
}

// A word is a run of characters between blanks and dots; a dot first takes the digits at the
// end of the word before it. Each word is found eight characters at a time, written to the
// stripped line and packed at once. Both buffers have spare bytes after the longest line, so
// that every load and store of 8 bytes stays inside them; a blank after the line ends its
// last word. When no character of the move alphabet is reserved, as in a real run, only the
// words that are not moves need a test for reserved bytes: every other byte of the line is a
// move's, a blank, a dot or a digit before a dot.
bool StripAndPackMoveLine(StrRef Line, const ReservedTableRec& Reserved, PackedLineRec& Packed) {
  const int Len = *Line.Len;
  const ReservedTableRec* WordTest = &Reserved;
  if (!Reserved.MoveAlphabetFree) {
    if (HoldsReservedByte(Line.Ch, Len, Reserved)) return false;
    WordTest = nullptr;
  }
  char In[255 + 16];
  char Out[255 + 16];
  std::memcpy(In, Line.Ch, size_t(Len));
  std::memset(In + Len, 0, 16);
  In[Len] = ' ';
  Packed.Len = 0;
  int W = 0;
  int I = 0;
  while (I < Len) {
    const uint64_t Block = LoadLittle(In + I);
    const uint64_t Stops = FirstEqualMark(Block, ' ') | FirstEqualMark(Block, '.');
    int RunLen;  // characters up to the blank or dot
    if (Stops != 0) {
      RunLen = std::countr_zero(Stops) / 8;
    } else {  // a word of 8 or more characters
      RunLen = 8;
      while (In[I + RunLen] != ' ' && In[I + RunLen] != '.') ++RunLen;
    }
    int WordLen = RunLen;
    if (In[I + RunLen] == '.') {
      if (RunLen <= 8) {  // up to the word's last character that is not a digit
        const uint64_t InWord = RunLen == 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * RunLen)) - 1;
        const uint64_t Kept = ~DigitBytes(Block) & Highs & InWord;
        WordLen = Kept == 0 ? 0 : (63 - std::countl_zero(Kept)) / 8 + 1;
      } else {
        while (WordLen > 0 && In[I + WordLen - 1] >= '0' && In[I + WordLen - 1] <= '9') --WordLen;
      }
    }
    if (WordLen > 0) {
      std::memcpy(Out + W, In + I, WordLen <= 8 ? 8 : size_t(WordLen));
      if (!EmitMoveWordOf(Block, In + I, size_t(WordLen), Packed, WordTest)) return false;
      W += WordLen;
      Out[W++] = ' ';
    }
    I += RunLen + 1;
    I += In[I] == ' ';  // the blank after a move number's dot starts no word
  }
  if (W > 0) --W;  // the blank after the last word
  std::memcpy(Line.Ch, Out, size_t(W));
  *Line.Len = uint8_t(W);
  return true;
}
