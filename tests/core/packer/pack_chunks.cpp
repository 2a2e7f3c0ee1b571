/*
 * Feeds chunks to a pool of workers and joins their packed games in input order, up to the first
 * chunk that does not come back clean.
 */
#include "pack_chunks.h"

#include "core/packer/pack_chunk.h"
#include "platform/ordered_pool.h"

namespace {
constexpr size_t ChunksPerWorker = 3;
}

ChunksPackRec PackChunks(const std::vector<std::string_view>& Chunks, int Workers) {
  // One record for each worker index; declared before the pool, whose function refers to it, so it
  // is destroyed after the pool.
  std::vector<PackWorkRec> Works(static_cast<size_t>(Workers));
  for (PackWorkRec& W : Works) InitPackWorkRec(W);
  struct Job {
    std::string_view Chunk;
    bool Last;
  };
  ChunksPackRec Out;
  OrderedPool<Job, ChunkPackRec> Pool(
      Workers, ChunksPerWorker * size_t(Workers),
      [&Works](Job& J, int W) { return PackChunk(Works[size_t(W)], J.Chunk, J.Last); });
  size_t Given = 0;
  bool Stopped = false;
  while (!Stopped && Out.CleanChunks < Chunks.size()) {
    while (Given < Chunks.size() && Pool.Pending() < ChunksPerWorker * size_t(Workers)) {
      Pool.Submit({Chunks[Given], Given + 1 == Chunks.size()});
      ++Given;
    }
    ChunkPackRec Rec = Pool.Take();
    if (!Rec.Clean) {
      Stopped = true;
      break;
    }
    // Ends count from the chunk's own start, so they are shifted before its bytes are appended:
    // with 100 bytes joined, an end at 40 becomes 140.
    for (const size_t End : Rec.GameEnds) Out.GameEnds.push_back(Out.Packed.size() + End);
    Out.Packed += Rec.Packed;
    Out.Lines += Rec.Lines;
    ++Out.CleanChunks;
  }
  return Out;
}
