#pragma once
// The pack pass over one chunk of PGN input cut at a chunk cut (find_chunk_cut.h), on a worker
// thread of its own: the reader starts fresh at the chunk's start and reads from memory.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/codec/pack_work_rec.h"
#include "core/packer/any_pgn_game.h"
#include "core/packer/read_rules.h"

// A game the command line's reader set aside in a chunk: why (its line counted in the chunk)
// and its text as the input holds it.
struct ChunkRejectRec {
  GameRejectRec Why;
  std::string Text;
};

struct ChunkPackRec {
  std::string Packed;            // the games' written form (AppendPackedGame), in order
  std::vector<size_t> GameEnds;  // where each record ends in Packed (a long game has several)
  int64_t Lines = 0;   // the chunk's lines, as the reader counts them
  // The chunk was read whole and ended between games: its games are exactly those the pass
  // gets reading the whole input. Otherwise (a refusal, a read that the chunk's end cut off)
  // nothing of it is to be used; the whole input's reader must take over from its start.
  bool Clean = false;
  bool Reshaped = false;  // the reader's Reshaped (line_reader_rec.h), for some line of the chunk
  std::vector<ChunkRejectRec> Rejects;  // the command line's reader: the games set aside
  uint64_t LayoutMisses = 0;            // games whose bytes will not come back (find_layout.h)
  // A chunk read as one of a volume (VolumeGames): after each game's move text, the games of
  // the chunk read so far (PackHooks.GameRead counts them); and whether the line reader stopped
  // at the volume's last game, and more input follows it.
  std::vector<int32_t> MoveTextsAt;
  bool MaxGamesReached = false;
  bool MoreInput = false;
};

// Packs Chunk with Work (from InitPackWorkRec; its game list is left empty). Last: the chunk runs
// to the input's end, which may then end a move text. A chunk of more games than a game list
// holds is packed in parts cut at its own chunk cuts.
ChunkPackRec PackChunk(PackWorkRec& Work, std::string_view Chunk, bool Last);
// PackChunk into Rec, whose buffers are kept for the next chunk: a reader going through the
// input one chunk at a time writes the same pages again instead of faulting in fresh ones.
// VolumeGames, when given: the chunk's games follow that many of one volume, whose written
// form Rec.Packed and GameEnds hold and which they are written after (taken off again when the
// chunk is not clean); reading stops at the volume's last game (MoveTextsAt, MaxGamesReached
// and MoreInput filled). Else a chunk of more games than a game list holds is packed in parts.
void PackChunkInto(PackWorkRec& Work, std::string_view Chunk, bool Last, ChunkPackRec& Rec,
                   std::optional<int32_t> VolumeGames = std::nullopt);

// PackChunk for the command line's reader (any_pgn_game.h): every game packs or is set aside.
// AtStart: the chunk begins the input (a byte-order mark there is skipped). The chunk must end
// at a chunk cut or at the input's end (Last). Clean unless its last game is set aside where
// the whole input's reader would read on into the next chunk. Under Rules that refuse, only
// the line reader reads it, as one of a volume after VolumeGames games (PackChunkInto): a chunk
// it does not take whole is not clean, to be read on from its start as one stretch.
ChunkPackRec PackAnyChunk(PackWorkRec& Work, std::string_view Chunk, bool Last, bool AtStart,
                          bool Strip, const ReadRules& Rules = {}, int32_t VolumeGames = 0);
// PackAnyChunk into Rec, whose buffers are kept where the chunk packs whole (PackChunkInto).
void PackAnyChunkInto(PackWorkRec& Work, std::string_view Chunk, bool Last, bool AtStart,
                      bool Strip, ChunkPackRec& Rec, const ReadRules& Rules = {},
                      int32_t VolumeGames = 0);

// Would the whole input's reader read the game Text (from NextGameText), which runs to a chunk
// cut, on past it?
bool ReadsOnPastCut(std::string_view Text);
