#pragma once
// Chunks of PGN input packed on worker threads, their games taken back in the input's order:
// the harness of the chunk-packing tests; the command line streams chunks itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/codec/pack_work_rec.h"

struct ChunksPackRec {
  std::string Packed;            // the clean chunks' games in written form, in order
  std::vector<size_t> GameEnds;  // where each game ends in Packed
  size_t CleanChunks = 0;  // the chunks before the first that is not clean
  int32_t Lines = 0;       // the lines of the clean chunks
};

// Packs Chunks (cut at chunk cuts; the last runs to the input's end) on Workers threads, at
// most a few chunks per worker in flight. Stops at the first chunk that is not clean: the
// whole input's reader is to go on from its start, line Lines + 1.
ChunksPackRec PackChunks(const std::vector<std::string_view>& Chunks, int Workers);
