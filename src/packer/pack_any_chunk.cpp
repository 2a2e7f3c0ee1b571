#include "packer/pack_chunk.h"
#include "packer/pack_pass.h"
#include "packer/plain_pgn.h"

ChunkPackRec PackAnyChunk(WorkRec& Work, std::string_view Chunk, bool Last, bool AtStart,
                          bool Strip) {
  if (PlainPgn(Chunk)) {
    ChunkPackRec Plain = PackChunk(Work, Chunk, Last);
    if (Plain.Clean) return Plain;
  }
  ChunkPackRec Rec;
  GameScanRec Scan;
  Scan.AtStart = AtStart;
  GameRec Packed;
  for (;;) {
    GameTextRec G;
    const GameScan S = NextGameText(Chunk, Last, Scan, G);
    if (S == GameScan::End) break;
    if (S == GameScan::NeedMore) return Rec;  // not clean
    const std::string_view Text = Chunk.substr(G.Begin, G.End - G.Begin);
    GameRejectRec Why;
    if (PackGameText(Text, G.FirstLine, Strip, Work, Packed, Why)) {
      AppendPackedGame(Rec.Packed, Packed);
      Rec.GameEnds.push_back(Rec.Packed.size());
    } else {
      Rec.Rejects.push_back(ChunkRejectRec{std::move(Why), std::string(Text), Rec.GameEnds.size()});
    }
  }
  Rec.Lines = Scan.LineNo;
  Rec.Clean = true;
  return Rec;
}
