#include <utility>

#include "packer/find_chunk_cut.h"
#include "packer/pack_chunk.h"
#include "packer/pack_pass.h"

namespace {

// A chunk that the line reader does not take as the command line's reader would is packed in
// pieces of about this size, each again by the line reader where it can: what goes game by
// game is only the pieces that hold what it does not take.
constexpr size_t PieceSize = size_t(8) << 10;

bool HoldsCtrlZ(std::string_view Text) { return Text.find('\x1a') != std::string_view::npos; }

// Game by game. The chunk ends at a chunk cut or at the input's end, so its end ends the game
// before it as the input's end would: the "[" line after it would end a move text that has no
// result, and a comment or variation still open there is set aside here, where the whole
// input's reader would read on. So a chunk whose last game is set aside is not clean.
ChunkPackRec PackGamesOf(WorkRec& Work, std::string_view Chunk, bool Last, bool AtStart,
                         bool Strip) {
  ChunkPackRec Rec;
  GameScanRec Scan;
  Scan.AtStart = AtStart;
  GameRec Packed;
  bool LastSetAside = false;
  bool LastTagsOnly = false;  // more tags of it may follow in the next chunk
  for (;;) {
    GameTextRec G;
    if (NextGameText(Chunk, true, Scan, G) != GameScan::Game) break;
    const std::string_view Text = Chunk.substr(G.Begin, G.End - G.Begin);
    GameRejectRec Why;
    LastSetAside = !PackGameText(Text, G.FirstLine, Strip, Work, Packed, Why);
    LastTagsOnly = !LastSetAside && Packed.MoveLine == nullptr;
    if (!LastSetAside) {
      AppendPackedGame(Rec.Packed, Packed);
      Rec.GameEnds.push_back(Rec.Packed.size());
    } else {
      Rec.Rejects.push_back(ChunkRejectRec{std::move(Why), std::string(Text)});
    }
  }
  Rec.Lines = Scan.LineNo;
  Rec.Clean = Last || (!LastSetAside && !LastTagsOnly);
  return Rec;
}

// Appends the piece packed after Rec's, its lines and games counted on from Rec's.
void Join(ChunkPackRec& Rec, ChunkPackRec&& Piece) {
  const size_t Bytes = Rec.Packed.size();
  for (ChunkRejectRec& R : Piece.Rejects) {
    R.Why.LineNo += Rec.Lines;
    Rec.Rejects.push_back(std::move(R));
  }
  Rec.Packed += Piece.Packed;
  for (const size_t End : Piece.GameEnds) Rec.GameEnds.push_back(Bytes + End);
  Rec.Lines += Piece.Lines;
}

ChunkPackRec PackPieces(WorkRec& Work, std::string_view Chunk, bool Last, bool AtStart,
                        bool Strip) {
  ChunkPackRec Rec;
  Rec.Clean = true;
  for (size_t From = 0; From < Chunk.size();) {
    const std::string_view Rest = Chunk.substr(From);
    const size_t Len = ChunkLength(Rest, PieceSize);
    const bool LastPiece = Len == Rest.size();
    const std::string_view Piece = Rest.substr(0, Len);
    const bool PieceLast = Last && LastPiece;
    ChunkPackRec P;
    if (!HoldsCtrlZ(Piece)) P = PackChunk(Work, Piece, PieceLast);
    if (!P.Clean || P.Reshaped) P = PackGamesOf(Work, Piece, PieceLast, AtStart && From == 0, Strip);
    if (!P.Clean) return ChunkPackRec{};
    Join(Rec, std::move(P));
    From += Len;
  }
  return Rec;
}

}  // namespace

ChunkPackRec PackAnyChunk(WorkRec& Work, std::string_view Chunk, bool Last, bool AtStart,
                          bool Strip) {
  ChunkPackRec Rec;
  PackAnyChunkInto(Work, Chunk, Last, AtStart, Strip, Rec);
  return Rec;
}

void PackAnyChunkInto(WorkRec& Work, std::string_view Chunk, bool Last, bool AtStart,
                      bool Strip, ChunkPackRec& Rec) {
  // The line reader is the faster; it takes most input whole, and refuses, or marks as
  // reshaped, what the command line's reader packs otherwise. It stops at a Ctrl-Z, where the
  // command line's reader reads on.
  if (!HoldsCtrlZ(Chunk)) {
    PackChunkInto(Work, Chunk, Last, Rec);
    if (Rec.Clean && !Rec.Reshaped) return;
  }
  Rec = Chunk.size() > 2 * PieceSize ? PackPieces(Work, Chunk, Last, AtStart, Strip)
                                     : PackGamesOf(Work, Chunk, Last, AtStart, Strip);
}
