#include "packer/read_pgn_line.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "codec/byte_blocks.h"
#include "textutil/misc_unit.h"

namespace {

constexpr char Cr = 13;
constexpr char Lf = 10;
constexpr char CtrlZ = 26;
// The longest line, its two-byte line end and the byte after them, which tells whether the
// file ends.
constexpr size_t Lookahead = LineCap + 3;

constexpr std::array<bool, 256> StopBytes = [] {
  std::array<bool, 256> S{};
  S[uint8_t(Cr)] = S[uint8_t(Lf)] = S[uint8_t(CtrlZ)] = true;
  return S;
}();

using byte_blocks::Ones;
using byte_blocks::Highs;

using byte_blocks::LoadLittle;

using byte_blocks::FirstEqualMark;

struct LineScanRec {
  size_t Stop;  // the first line end or Ctrl-Z, or the end of the scanned range
  bool Clean;   // the characters before Stop are blank-clean: CleanBlanks would change nothing
};

// Scans Buf[From..To) for the line's end, eight bytes at a time, and on the way for what
// would need cleaning: a tab, two blanks in a row, a blank at either end. A block holding a
// byte below 27 (a stop byte, a tab) ends the fast scan; when its first such byte is a line
// end or Ctrl-Z, the line ends there, else the rest is looked at byte by byte. Two blanks in a
// row are found by laying the block over the one a byte further on: where both hold a blank,
// their union holds a zero.
LineScanRec ScanLine(const char* Buf, size_t From, size_t To) {
  constexpr uint64_t Blanks = Ones * uint8_t(' ');
  size_t P = From;
  uint64_t Doubled = 0;
  for (; P + 9 <= To; P += 8) {
    const uint64_t Block = LoadLittle(Buf + P);
    const uint64_t Pairs = (Block ^ Blanks) | (LoadLittle(Buf + P + 1) ^ Blanks);
    const uint64_t PairMarks = (Pairs - Ones) & ~Pairs & Highs;
    if (((Block - Ones * 27) & ~Block & Highs) != 0) {
      const uint64_t Stop = FirstEqualMark(Block, Cr) | FirstEqualMark(Block, Lf) |
                            FirstEqualMark(Block, CtrlZ);
      if (Stop == 0) break;
      const int At = std::countr_zero(Stop) / 8;
      const uint64_t Before = At == 0 ? 0 : ~uint64_t(0) >> (64 - 8 * At);
      if ((FirstEqualMark(Block, '\t') & Before) != 0) break;
      // A mark below the stop has a true pair of blanks at or below it.
      Doubled |= PairMarks & Before;
      P += size_t(At);
      const bool Ends = P == From || (Buf[From] != ' ' && Buf[P - 1] != ' ');
      return {P, Doubled == 0 && Ends};
    }
    Doubled |= PairMarks;
  }
  bool PrevBlank = P > From && Buf[P - 1] == ' ';
  bool Clean = Doubled == 0;
  for (; P < To && !StopBytes[uint8_t(Buf[P])]; ++P) {
    const char C = Buf[P];
    if (C == '\t' || (C == ' ' && PrevBlank)) Clean = false;
    PrevBlank = C == ' ';
  }
  const bool Ends = P == From || (Buf[From] != ' ' && Buf[P - 1] != ' ');
  return {P, Clean && Ends};
}

// Keeps at least Lookahead bytes buffered unless the file has fewer left, so that a line is
// never split across two fills of the buffer. False when a read failed: a read error must not
// pass for the end of the games.
bool KeepLookahead(TextFile& F, PassEnd& End) {
  while (!F.AtEnd && F.End - F.Pos < Lookahead) {
    if (!FillBuffer(F)) {
      const int Status = IoResult();
      if (Status == 0) return true;
      End.Outcome = PassOutcome::ReadFailed;
      End.SysError = Status;
      End.IoLocation = PgnReadLocation;
      return false;
    }
  }
  return true;
}

}  // namespace

bool Refuse(PassEnd& End, std::string_view Msg, std::string_view Line, int32_t LineNo) {
  End.Outcome = PassOutcome::Refused;
  End.Message = Msg;
  End.Line = Line;
  End.InputLine = Line;
  End.LineNo = LineNo;
  return false;
}

bool ReadPgnLine(WorkRec& Work, TextFile& F, PassEnd& Ending) {
  if (!KeepLookahead(F, Ending)) return false;
  ++Work.LineNo;
  const char* Buf = F.Buf.get();
  const size_t Start = F.Pos;
  const size_t End = F.End;
  const size_t Limit = End - Start > size_t(LineCap) ? Start + LineCap + 1 : End;
  const LineScanRec Scan = ScanLine(Buf, Start, Limit);
  const size_t P = Scan.Stop;
  const size_t Len = P - Start;
  if (Len > size_t(LineCap)) {
    return Refuse(Ending, LineTooLongMsg, std::string_view(Buf + Start, LineCap), Work.LineNo);
  }
  Work.RawLine = std::string_view(Buf + Start, Len);
  Work.CurLine.Assign(Work.RawLine);

  bool FileEnds;
  if (P == End || Buf[P] == CtrlZ) {
    FileEnds = true;  // a Ctrl-Z stays unread: nothing after it is text
    F.Pos = P;
  } else {
    size_t Next = P + 1;
    // A CR and an LF together, in either order, are one line end: files written with the
    // pair reversed have no empty line after every line.
    const char Partner = Buf[P] == Cr ? Lf : Cr;
    if (Next < End && Buf[Next] == Partner) ++Next;
    FileEnds = Next == End || Buf[Next] == CtrlZ;
    F.Pos = Next;
  }
  if (FileEnds) Work.AtEof = true;
  if (!Scan.Clean) {
    CleanBlanks(Work.CurLine);
    Work.Reader.Reshaped = true;
  }
  return true;
}
