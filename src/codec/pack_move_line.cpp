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

// The packed form of a word of Len characters (1 or more) at Word, written at Out, which has
// room for Len + 1 bytes; the end of what was written. Null when the word is not a move and
// holds a byte of Reserved (null when the line was tested whole already).
char* EmitLongWord(const char* Word, size_t Len, char* Out, const ReservedTableRec* Reserved) {
  if (const int Row = QuickFindMove(std::string_view(Word, Len)); Row != 0) {
    const MoveEntry& E = MoveHash.Rows[Row];
    if (E.Page != 0) *Out++ = char(E.Page);
    *Out++ = char(E.Low);
    return Out;
  }
  if (Reserved) {
    for (size_t K = 0; K < Len; ++K) {
      if (Reserved->Table[uint8_t(Word[K])] != 0) return nullptr;
    }
  }
  std::memcpy(Out, Word, Len);
  Out[Len] = ' ';
  return Out + Len + 1;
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
// stripped line and packed at once. The buffers have spare bytes after the longest line, so
// that every load and store of 8 bytes stays inside them; a blank after the line ends its
// last word. When no character of the move alphabet is reserved, as in a real run, only the
// words that are not moves need a test for reserved bytes: every other byte of the line is a
// move's, a blank, a dot or a digit before a dot.
//
// No word packs longer than itself and the stop after it (a move's code is one or two bytes,
// any other word its text and a blank), so the packed line never holds more than the line and
// one blank: it always fits, and the writes need no test for room.
bool StripAndPackMoveLine(StrRef Line, const ReservedTableRec& Reserved, PackedLineRec& Packed) {
  static_assert(PackedLineRec::Capacity >= 255 + 1);
  const int Len = *Line.Len;
  const ReservedTableRec* WordTest = &Reserved;
  if (!Reserved.MoveAlphabetFree) {
    if (HoldsReservedByte(Line.Ch, Len, Reserved)) return false;
    WordTest = nullptr;
  }
  char In[255 + 16];
  std::memcpy(In, Line.Ch, size_t(Len));
  std::memset(In + Len, 0, 16);
  In[Len] = ' ';
  // A store of 8 bytes reaches 8 bytes past the start of a word, and so at most the line and
  // 8 bytes past it in either result: a line that leaves that much room in both is written
  // where it goes, a longer one through spare buffers.
  char OutSpare[255 + 16];
  char PkSpare[PackedLineRec::Capacity + 16];
  const bool InPlace = Len + 8 <= Line.Cap && Len + 9 <= PackedLineRec::Capacity;
  char* const Out = InPlace ? Line.Ch : OutSpare;
  char* const Pk = InPlace ? Packed.Ch : PkSpare;
  const char* S = In;
  const char* const End = In + Len;
  char* W = Out;
  char* P = Pk;
  // Leaves the line as it came when a reserved byte refuses it.
  const auto Refused = [&] {
    if (InPlace) std::memcpy(Line.Ch, In, size_t(Len));
    return false;
  };
  while (S < End) {
    const uint64_t Block = LoadLittle(S);
    const uint64_t Dots = FirstEqualMark(Block, '.');
    const uint64_t Stops = FirstEqualMark(Block, ' ') | Dots;
    if (Stops == 0) [[unlikely]] {  // a word of 8 or more characters
      size_t RunLen = 8;
      while (S[RunLen] != ' ' && S[RunLen] != '.') ++RunLen;
      size_t WordLen = RunLen;
      if (S[RunLen] == '.') {
        while (WordLen > 0 && S[WordLen - 1] >= '0' && S[WordLen - 1] <= '9') --WordLen;
      }
      if (WordLen > 0) {
        P = EmitLongWord(S, WordLen, P, WordTest);
        if (P == nullptr) return Refused();
        std::memcpy(W, S, WordLen);
        W += WordLen;
        *W++ = ' ';
      }
      S += RunLen + 1;
      S += *S == ' ';
      continue;
    }
    const uint64_t Stop = Stops & (0 - Stops);  // the top bit of the first blank or dot
    uint64_t InWord = (Stop >> 7) - 1;          // the bytes before it: 7 at most
    const char* Word = S;
    S += (std::countr_zero(Stop) >> 3) + 1;
    if ((Dots & Stop) != 0) {  // up to the word's last character that is not a digit
      const uint64_t Kept = ~DigitBytes(Block) & Highs & InWord;
      InWord = Kept == 0 ? 0 : ~uint64_t(0) >> std::countl_zero(Kept);
    }
    S += *S == ' ';  // the blank after a move number's dot starts no word
    if (InWord == 0) continue;
    const size_t WordLen = size_t(std::bit_width(InWord)) >> 3;
    std::memcpy(W, Word, 8);  // the bytes past the word are overwritten next
    W += WordLen;
    *W++ = ' ';
    const uint64_t Key = (Block & InWord) | (uint64_t(WordLen) << 56);
    if (const MoveSlotRec* Slot = QuickMoveSlot(Key); Slot != nullptr) {
      std::memcpy(P, Slot->Code, 2);
      P += Slot->CodeLen;
      continue;
    }
    if (WordTest) {
      for (size_t K = 0; K < WordLen; ++K) {
        if (WordTest->Table[uint8_t(Word[K])] != 0) return Refused();
      }
    }
    std::memcpy(P, Word, 8);
    P += WordLen;
    *P++ = ' ';
  }
  if (W > Out) --W;  // the blank after the last word
  const size_t Stripped = size_t(W - Out);
  if (!InPlace) {
    std::memcpy(Line.Ch, Out, Stripped);
    std::memcpy(Packed.Ch, Pk, size_t(P - Pk));
  }
  *Line.Len = uint8_t(Stripped);
  Packed.Len = uint16_t(P - Pk);
  return true;
}
