#include "packer/read_pgn_line.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "driver/error_screens.h"
#include "textutil/misc_unit.h"

namespace {

constexpr char Cr = 13;
constexpr char Lf = 10;
constexpr char CtrlZ = 26;
// The longest line, its CR LF and the byte after them, which tells whether the file ends.
constexpr size_t Lookahead = LineCap + 3;

constexpr std::array<bool, 256> StopBytes = [] {
  std::array<bool, 256> S{};
  S[uint8_t(Cr)] = S[uint8_t(Lf)] = S[uint8_t(CtrlZ)] = true;
  return S;
}();

// The first line end or Ctrl-Z in Buf[From..To), or To. Eight bytes at a time: only a block
// holding a byte below 27 (the three stop bytes, a tab) is looked at byte by byte.
size_t FindStop(const char* Buf, size_t From, size_t To) {
  constexpr uint64_t Ones = 0x0101010101010101ull, Highs = 0x8080808080808080ull;
  size_t P = From;
  for (; P + 8 <= To; P += 8) {
    uint64_t Block;
    std::memcpy(&Block, Buf + P, 8);
    if (((Block - Ones * 27) & ~Block & Highs) != 0) break;
  }
  while (P < To && !StopBytes[uint8_t(Buf[P])]) ++P;
  return P;
}

// Keeps at least Lookahead bytes buffered unless the file has fewer left, so that a line is
// never split across two fills of the buffer.
void KeepLookahead(TextFile& F) {
  while (!F.AtEnd && F.End - F.Pos < Lookahead) {
    if (!FillBuffer(F)) {
      CheckIo(PgnReadLocation);  // a read error must not pass for the end of the games
      return;
    }
  }
}

}  // namespace

void ReadPgnLine(WorkRec& Work) {
  TextFile& F = Work.InFile;
  KeepLookahead(F);
  ++Work.LineNo;
  const char* Buf = F.Buf.get();
  const size_t Start = F.Pos;
  const size_t End = F.End;
  const size_t Limit = End - Start > size_t(LineCap) ? Start + LineCap + 1 : End;
  const size_t P = FindStop(Buf, Start, Limit);
  const size_t Len = P - Start;
  if (Len > size_t(LineCap)) {
    InputError(LineTooLongMsg, std::string_view(Buf + Start, LineCap), Work.LineNo);
  }
  Work.CurLine.Assign(std::string_view(Buf + Start, Len));

  bool FileEnds;
  if (P == End || Buf[P] == CtrlZ) {
    FileEnds = true;  // a Ctrl-Z stays unread: nothing after it is text
    F.Pos = P;
  } else {
    size_t Next = P + 1;
    if (Buf[P] == Cr && Next < End && Buf[Next] == Lf) ++Next;
    FileEnds = Next == End || Buf[Next] == CtrlZ;
    F.Pos = Next;
  }
  if (FileEnds) Work.AtEof = true;
  CleanBlanks(Work.CurLine);
}
