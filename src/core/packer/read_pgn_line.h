#pragma once
// The PGN reader: one line of the input at a time.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/codec/byte_blocks.h"
#include "core/packer/scan_pgn_line.h"

#include "core/codec/pass_end.h"
#include "core/codec/line_reader_rec.h"
#include "core/dictionary/packed_format.h"
#include "platform/text_file.h"

// Reads the next line of In into CurLine and counts it in LineNo. CR, LF, CR LF and LF CR
// each end a line; a Ctrl-Z ends the file. AtEof is set when nothing but a Ctrl-Z remains after
// the line (Reader.EndedAtCtrlZ when a Ctrl-Z does). The line's blanks are then cleaned. False, with End set, for a line longer than
// 255 characters (Refused, showing its first 255 characters) or a failed read (ReadFailed).
inline bool ReadPgnLine(LineReaderRec& Work, TextFile& In, PassEnd& End);

// The bytes that end a line, and the one that ends the file.
inline constexpr char PgnCr = 13;
inline constexpr char PgnLf = 10;
inline constexpr char PgnCtrlZ = 26;

// Sets End to the refusal of Line, number LineNo, for Why, with the limit Why names; returns
// false for the caller to pass on.
bool Refuse(PassEnd& End, RefusalKind Why, std::string_view Line, int32_t LineNo);
// Sets End to a failed read of the PGN input, with the system's error number Error.
void PgnReadFailed(PassEnd& End, int Error);

// The longest line, its two-byte line end and the byte after them, which tells whether the
// file ends.
inline constexpr size_t PgnLookahead = LineCap + 3;

// The reader's rare steps, out of line. Keeps at least PgnLookahead bytes buffered unless the
// file has fewer left, so that a line is never split across two fills of the buffer. False,
// with End set, when a read failed: a read error must not pass for the end of the games.
bool FillLookahead(TextFile& F, PassEnd& End);
bool RefuseLongLine(LineReaderRec& Work, const char* Line, PassEnd& End);
// Cleans CurLine's blanks and marks the input reshaped.
void TakeUncleanLine(LineReaderRec& Work);

// Inline: it runs for every line, and its callers' loops are tighter with it.
inline bool ReadPgnLine(LineReaderRec& Work, TextFile& F, PassEnd& Ending) {
  constexpr char Cr = PgnCr, Lf = PgnLf, CtrlZ = PgnCtrlZ;
  if (!F.AtEnd && F.End - F.Pos < PgnLookahead && !FillLookahead(F, Ending)) return false;
  ++Work.LineNo;
  const char* Buf = ReadBytes(F);
  const size_t Start = F.Pos;
  const size_t End = F.End;
  const size_t Limit = End - Start > size_t(LineCap) ? Start + LineCap + 1 : End;
  const LineScanRec Scan = ScanPgnLine(Buf, Start, Limit);
  const size_t P = Scan.Stop;
  const size_t Len = P - Start;
  if (Len > size_t(LineCap)) return RefuseLongLine(Work, Buf + Start, Ending);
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
  if (FileEnds) {
    Work.AtEof = true;
    Work.Reader.EndedAtCtrlZ = F.Pos < End;  // the Ctrl-Z stands at F.Pos
  }
  if (!Scan.Clean) TakeUncleanLine(Work);
  return true;
}
