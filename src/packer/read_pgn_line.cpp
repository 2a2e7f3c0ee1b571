#include "packer/read_pgn_line.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "codec/byte_blocks.h"
#include "packer/scan_pgn_line.h"
#include "textutil/misc_unit.h"

namespace {

constexpr char Cr = 13;
constexpr char Lf = 10;
constexpr char CtrlZ = 26;
// The longest line, its two-byte line end and the byte after them, which tells whether the
// file ends.
constexpr size_t Lookahead = LineCap + 3;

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
  const char* Buf = ReadBytes(F);
  const size_t Start = F.Pos;
  const size_t End = F.End;
  const size_t Limit = End - Start > size_t(LineCap) ? Start + LineCap + 1 : End;
  const LineScanRec Scan = ScanPgnLine(Buf, Start, Limit);
  const size_t P = Scan.Stop;
  const size_t Len = P - Start;
  if (Len > size_t(LineCap)) {
    return Refuse(Ending, LineTooLongMsg, std::string_view(Buf + Start, LineCap), Work.LineNo);
  }
  Work.RawLine = std::string_view(Buf + Start, Len);
  // Mostly the line and the bytes after it, to a whole block, fit both the input and CurLine.
  using byte_blocks::CopyBlock;
  constexpr size_t BlockRoom = size_t(decltype(Work.CurLine)::Capacity) / CopyBlock * CopyBlock;
  const size_t Rounded = (Len + CopyBlock - 1) / CopyBlock * CopyBlock;
  if (Len <= BlockRoom && Start + Rounded <= End) {
    byte_blocks::CopyInBlocks(Work.CurLine.Ch, Buf + Start, Len);
    Work.CurLine.Len = uint8_t(Len);
  } else {
    Work.CurLine.Assign(Work.RawLine);
  }
  Work.CurLinePrintable = Scan.Printable;  // cleaning only drops blanks and turns tabs into them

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
