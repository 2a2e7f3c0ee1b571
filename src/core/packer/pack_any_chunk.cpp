#include <string>
#include <utility>

#include "core/packer/find_chunk_cut.h"
#include "core/packer/pack_chunk.h"
#include "core/packer/pack_pass.h"
#include "core/packer/read_any_pgn.h"

namespace {

// A chunk that the line reader does not take as the command line's reader would is packed in
// pieces of about this size, each again by the line reader where it can: what goes game by
// game is only the pieces that hold what it does not take.
constexpr size_t PieceSize = size_t(8) << 10;

bool HoldsCtrlZ(std::string_view Text) { return Text.find('\x1a') != std::string_view::npos; }

// Game by game. The chunk ends at a chunk cut or at the input's end, so its end ends the game
// before it as the input's end would: the "[" line after it would end a move text that has no
// result. A comment or variation still open there is set aside here, where the whole input's
// reader would read on: a chunk whose last game is set aside so is not clean.
ChunkPackRec PackGamesOf(PackWorkRec& Work, std::string_view Chunk, bool Last, bool AtStart,
                         bool Strip) {
  ChunkPackRec Rec;
  GameScanRec Scan;
  Scan.AtStart = AtStart;
  GameRec Packed;
  bool ReadsOn = false;
  bool LastTagsOnly = false;  // the last game is tags alone: more tags of it may follow
  for (;;) {
    GameTextRec G;
    if (NextGameText(Chunk, true, Scan, G) != GameScan::Game) break;
    const std::string_view Text = Chunk.substr(G.Begin, G.End - G.Begin);
    // The reader of the whole input sets such a game aside as it reads it.
    if (Text.size() > MaxGameText) return ChunkPackRec{};
    GameRejectRec Why;
    const bool SetAside = !PackGameText(Text, G.FirstLine, Strip, Work, Packed, Why);
    ReadsOn = SetAside && !Last && G.End == Chunk.size() && ReadsOnPastCut(Text);
    LastTagsOnly = !SetAside && Packed.MoveLine == nullptr;
    if (!SetAside) {
      AppendPackedRecords(Rec.Packed, Packed, Rec.GameEnds);
    } else {
      Rec.Rejects.push_back(ChunkRejectRec{std::move(Why), std::string(Text)});
    }
  }
  Rec.Lines = Scan.LineNo;
  Rec.Clean = !ReadsOn && (Last || !LastTagsOnly);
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

ChunkPackRec PackPieces(PackWorkRec& Work, std::string_view Chunk, bool Last, bool AtStart,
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
    if (Piece.size() <= MaxGameText && !HoldsCtrlZ(Piece)) P = PackChunk(Work, Piece, PieceLast);
    if (!P.Clean || P.Reshaped) P = PackGamesOf(Work, Piece, PieceLast, AtStart && From == 0, Strip);
    if (!P.Clean) return ChunkPackRec{};
    Join(Rec, std::move(P));
    From += Len;
  }
  return Rec;
}

}  // namespace

// The chunk after a cut begins with a tag line: a game whose move text is at its top level
// there ends before it; one inside a comment or variation goes on, and so does a game of tags
// alone, whose tag section takes the tags after its empty lines.
bool ReadsOnPastCut(std::string_view Text) {
  std::string Probe(Text);
  Probe += "[A \"\"]\n";
  GameScanRec Scan;
  Scan.AtStart = false;
  GameTextRec G;
  return NextGameText(Probe, true, Scan, G) != GameScan::Game || G.End != Text.size();
}

ChunkPackRec PackAnyChunk(PackWorkRec& Work, std::string_view Chunk, bool Last, bool AtStart,
                          bool Strip, const ReadRules& Rules, int32_t VolumeGames) {
  ChunkPackRec Rec;
  PackAnyChunkInto(Work, Chunk, Last, AtStart, Strip, Rec, Rules, VolumeGames);
  return Rec;
}

void PackAnyChunkInto(PackWorkRec& Work, std::string_view Chunk, bool Last, bool AtStart,
                      bool Strip, ChunkPackRec& Rec, const ReadRules& Rules,
                      int32_t VolumeGames) {
  // The line reader is the faster; it takes most input whole, and refuses, or marks as
  // reshaped, what the command line's reader packs otherwise. It stops at a Ctrl-Z, where the
  // command line's reader reads on (under rules that refuse, the reading stops there too: the
  // line reader tells). A chunk longer than the longest game text may hold one, which the line
  // reader might pack.
  if (Chunk.size() <= MaxGameText && (Rules.Refuse || !HoldsCtrlZ(Chunk))) {
    PackChunkInto(Work, Chunk, Last, Rec,
                  Rules.Refuse ? std::optional<int32_t>(VolumeGames) : std::nullopt);
    if (Rec.Clean && (Rules.Reshape || !Rec.Reshaped)) return;
  }
  if (Rules.Refuse) {
    Rec.Clean = false;
    return;
  }
  Rec = Chunk.size() > 2 * PieceSize ? PackPieces(Work, Chunk, Last, AtStart, Strip)
                                     : PackGamesOf(Work, Chunk, Last, AtStart, Strip);
}
