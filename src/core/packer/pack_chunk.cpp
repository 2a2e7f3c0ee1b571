#include "core/packer/pack_chunk.h"

#include <algorithm>

#include "core/dictionary/packed_format.h"
#include "core/packer/find_chunk_cut.h"
#include "core/packer/pack_pass.h"
#include "platform/text_file.h"

namespace {

void Pack(PackWorkRec& Work, std::string_view Chunk, bool Last, ChunkPackRec& Rec,
          std::optional<int32_t> VolumeGames) {
  RestartPgnReading(Work);
  // The games are written, not listed: their count alone goes on.
  const int32_t Before = VolumeGames.value_or(0);
  Work.Games.GameCount = Before;
  TextFile In;
  OpenMemoryView(In, Chunk);  // the reader reads the chunk where it lies
  // A move text ends at its result or at the end of the input; the end of a chunk that is not
  // the input's end cuts off one that ends there without a result.
  bool EndedByResult = true;
  // The games are written straight into Rec; a part that is not taken is cut off again.
  const size_t PackedBefore = Rec.Packed.size();
  const size_t EndsBefore = Rec.GameEnds.size();  // one record to a game of the line reader
  const size_t MovesBefore = Rec.MoveTextsAt.size();
  PackHooks Hooks;
  Hooks.GameRead = [&](int32_t Games) {
    EndedByResult = Work.Line.Reader.MovesEndedByResult;
    if (VolumeGames) Rec.MoveTextsAt.push_back(Games - Before);
  };
  // Packed games take about a third of their text: room for half is made at once, so that the
  // written form is not copied again as it grows. Pages never written cost no memory.
  // A kept buffer that grows takes an eighth more, so that the next chunk, a little longer,
  // fits in it too.
  // A volume's games written one chunk after another grow it by doubling.
  const size_t Room = PackedBefore + Chunk.size() / 2;
  if (Rec.Packed.capacity() < Room)
    Rec.Packed.reserve(VolumeGames ? std::max(Room, 2 * Rec.Packed.capacity()) : Room + Room / 8);
  Hooks.Written = WrittenGames{&Rec.Packed, &Rec.GameEnds};
  const auto Untake = [&] {
    Rec.Packed.resize(PackedBefore);
    Rec.GameEnds.resize(EndsBefore);
    Rec.MoveTextsAt.resize(MovesBefore);
  };
  const PassEnd End = ReadPgnGamesOn(Work, In, Hooks);
  CloseFile(In);
  const int32_t Lines = Work.Line.LineNo;
  Rec.Reshaped = Rec.Reshaped || Work.Line.Reader.Reshaped;
  // Read as one of a volume, a chunk that a Ctrl-Z ends may be followed by text that the
  // Ctrl-Z makes an error.
  if (!End || (!Last && !EndedByResult) || (VolumeGames && Work.Line.Reader.EndedAtCtrlZ)) {
    ClearGames(Work.Games);  // the caller's reader may go on with Work
    Untake();
    Rec.Clean = false;
    return;
  }
  if (VolumeGames) {
    // The line reader stopped at the volume's last game. A chunk that is not the input's last
    // is followed by a tag line: more input. (A last game of tags alone at the chunk's end is
    // stopped at by the next chunk's reader, at that line.)
    Rec.MaxGamesReached = End.MaxGamesReached;
    Rec.MoreInput = End.MaxGamesReached && (End.MoreInput || !Last);
  } else if (End.MaxGamesReached && End.MoreInput) {
    // Packed again in two parts, from the game list's start.
    Untake();
    size_t Cut = FindChunkCut(Chunk, Chunk.size() / 2);
    if (Cut == NoChunkCut) Cut = FindChunkCut(Chunk, 1);
    if (Cut == NoChunkCut) {
      ClearGames(Work.Games);
      Rec.Clean = false;
      return;
    }
    Pack(Work, Chunk.substr(0, Cut), false, Rec, VolumeGames);
    if (Rec.Clean) Pack(Work, Chunk.substr(Cut), Last, Rec, VolumeGames);
    return;
  }
  ClearGames(Work.Games);
  Rec.Lines += Lines;
}

}  // namespace

ChunkPackRec PackChunk(PackWorkRec& Work, std::string_view Chunk, bool Last) {
  ChunkPackRec Rec;
  PackChunkInto(Work, Chunk, Last, Rec);
  return Rec;
}

void PackChunkInto(PackWorkRec& Work, std::string_view Chunk, bool Last, ChunkPackRec& Rec,
                   std::optional<int32_t> VolumeGames) {
  if (!VolumeGames) {
    Rec.Packed.clear();
    Rec.GameEnds.clear();
  }
  Rec.MoveTextsAt.clear();
  Rec.MaxGamesReached = false;
  Rec.MoreInput = false;
  Rec.Rejects.clear();
  Rec.Lines = 0;
  Rec.Reshaped = false;
  Rec.Clean = true;
  Pack(Work, Chunk, Last, Rec, VolumeGames);
}
