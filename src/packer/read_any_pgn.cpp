#include "packer/read_any_pgn.h"

#include <cstring>
#include <string>

#include "packer/read_pgn_line.h"

namespace {

// Input is read in blocks of this size; a game's text is kept whole across them.
constexpr size_t ReadSize = size_t(1) << 20;

struct BufferRec {
  std::string Data;
  bool AtEnd = false;
  int ReadError = 0;
  uint64_t Taken = 0;
};

// Drops the bytes before Scan.Pos and reads another block; a Ctrl-Z ends the input.
void ReadMore(TextFile& In, BufferRec& B, GameScanRec& Scan) {
  B.Data.erase(0, Scan.Pos);
  Scan.Pos = 0;
  const size_t Old = B.Data.size();
  B.Data.resize(Old + ReadSize);
  const size_t Got = ReadBlock(In, B.Data.data() + Old, ReadSize);
  size_t Kept = Got;
  if (const void* Z = std::memchr(B.Data.data() + Old, '\x1a', Got)) {
    Kept = size_t(static_cast<const char*>(Z) - (B.Data.data() + Old));
    B.AtEnd = true;
  } else if (Got < ReadSize) {
    B.AtEnd = true;
    B.ReadError = IoResult();
  }
  B.Data.resize(Old + Kept);
  B.Taken += Kept;
}

}  // namespace

AnyReadEnd ReadAnyPgn(TextFile& In, WorkRec& Work, const AnyReadStart& From,
                      const AnyReadHooks& Hooks) {
  AnyReadEnd End;
  BufferRec B;
  GameScanRec Scan;
  Scan.LineNo = From.LineNo;
  Scan.AtStart = From.AtStart;
  GameRec Packed;
  for (;;) {
    GameTextRec G;
    const GameScan S = NextGameText(B.Data, B.AtEnd, Scan, G);
    if (S == GameScan::Game) {
      const std::string_view Text = std::string_view(B.Data).substr(G.Begin, G.End - G.Begin);
      GameRejectRec Why;
      const bool Packs = PackGameText(Text, G.FirstLine, From.Strip, Work, Packed, Why);
      const bool Taken = Packs ? Hooks.Game(Packed) : Hooks.Reject(Why, Text);
      if (!Taken) {
        End.Stopped = true;
        break;
      }
      if (Packs) ++End.Read.Games;
      if (Hooks.Progress) Hooks.Progress(B.Taken);
      continue;
    }
    if (B.AtEnd) break;  // End at the input's end; NeedMore cannot be answered there
    if (B.Data.size() - Scan.Pos > MaxGameText) {
      End.Read.Outcome = PassOutcome::Refused;
      End.Read.Message = GameTooLongMessage;
      End.Read.LineNo = int32_t(Scan.LineNo + 1);
      break;
    }
    ReadMore(In, B, Scan);
  }
  End.Read.BytesRead = B.Taken;
  if (B.ReadError != 0 && End.Read) {
    End.Read.Outcome = PassOutcome::ReadFailed;
    End.Read.SysError = B.ReadError;
    End.Read.IoLocation = PgnReadLocation;
  }
  return End;
}
