#include "packer/pack_chunk.h"

#include <cstring>

#include "codec/ends_with_result.h"
#include "dictionary/packed_format.h"
#include "packer/find_chunk_cut.h"
#include "packer/pack_pass.h"
#include "platform/text_file.h"

namespace {

// The copy of a chunk that the reader reads, kept for the thread's next chunk: a fresh block
// for each would cost its pages again.
struct ChunkCopyRec {
  std::unique_ptr<char[]> Data;
  size_t Cap = 0;
};
thread_local ChunkCopyRec Spare;

void Pack(WorkRec& Work, std::string_view Chunk, bool Last, ChunkPackRec& Rec) {
  RestartPgnReading(Work);
  if (!Spare.Data || Spare.Cap < Chunk.size()) {
    Spare.Cap = Chunk.size() > 0 ? Chunk.size() : 1;  // never a null block, even for no bytes
    Spare.Data = std::make_unique_for_overwrite<char[]>(Spare.Cap);
  }
  if (!Chunk.empty()) std::memcpy(Spare.Data.get(), Chunk.data(), Chunk.size());
  const char* const Copy = Spare.Data.get();
  const size_t CopyCap = Spare.Cap;
  TextFile In;
  OpenMemoryReader(In, std::move(Spare.Data), Chunk.size());
  // A move text ends at its result or at the end of the input; the end of a chunk that is not
  // the input's end cuts off one that ends there without a result.
  bool EndedByResult = true;
  PackHooks Hooks;
  Hooks.GameRead = [&](int32_t) { EndedByResult = EndsWithResult(Work.CurLine); };
  const PassEnd End = ReadPgnGames(Work, In, Hooks);
  // The reader's buffer is the copy, or one that took its place.
  Spare.Cap = In.Buf.get() == Copy ? CopyCap : In.Cap;
  Spare.Data = std::move(In.Buf);
  CloseFile(In);
  const int32_t Lines = Work.LineNo;
  Rec.Reshaped = Rec.Reshaped || Work.Reader.Reshaped;
  if (!End || (!Last && !EndedByResult)) {
    ClearGames(Work);  // the caller's reader may go on with Work
    Rec.Clean = false;
    return;
  }
  if (End.MaxGamesReached && End.MoreInput) {
    // Packed again in two parts, from the game list's start.
    size_t Cut = FindChunkCut(Chunk, Chunk.size() / 2);
    if (Cut == NoChunkCut) Cut = FindChunkCut(Chunk, 1);
    if (Cut == NoChunkCut) {
      ClearGames(Work);
      Rec.Clean = false;
      return;
    }
    Pack(Work, Chunk.substr(0, Cut), false, Rec);
    if (Rec.Clean) Pack(Work, Chunk.substr(Cut), Last, Rec);
    return;
  }
  // Packed games take about a third of their text: room for half is made at once, so that the
  // written form is not copied again as it grows. Pages never written cost no memory.
  Rec.Packed.reserve(Rec.Packed.size() + Chunk.size() / 2);
  for (int G = 1; G <= Work.GameCount; ++G) {
    AppendPackedGame(Rec.Packed, Game(Work, G));
    Rec.GameEnds.push_back(Rec.Packed.size());
  }
  ClearGames(Work);
  Rec.Lines += Lines;
}

}  // namespace

ChunkPackRec PackChunk(WorkRec& Work, std::string_view Chunk, bool Last) {
  ChunkPackRec Rec;
  Rec.Clean = true;
  Pack(Work, Chunk, Last, Rec);
  return Rec;
}
