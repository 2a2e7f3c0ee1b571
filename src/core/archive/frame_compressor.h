#pragma once
// One plain volume into one zstd frame as the archive holds it: the volume's bytes exactly,
// their length in the frame's header and zstd's content checksum at its end. Each frame is
// made on one thread by one call, so that its bytes depend on the level alone, never on how
// many workers the pass runs.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/archive/archive_format.h"
#include "core/dictionary/packed_format.h"
#include "platform/mapped_block.h"

struct ZSTD_CCtx_s;

inline constexpr int MinArchiveLevel = 1;
inline constexpr int MaxArchiveLevel = 19;
// The default level, measured on the corpus groups (clean, raw, engine, bench, each joined):
// every level from 1 up gives an archive smaller than `xz -9` of the PGN on every group
// (clean at 5: 3.90 MB against 4.82 MB), and level 5 is the highest at which packing bench
// (one volume, compressed after it is packed) on one thread stays 20 times as fast as
// `xz -9` (0.057-0.062 s against 1.27 s); levels 7 and up pass 0.064 s there.
inline constexpr int DefaultArchiveLevel = 5;

// The longest window a frame's matches reach back (1 MB), and with it zstd's tables: a volume
// longer than it is compressed in the memory of one of this size. Volumes are rarely longer
// (4000 games of the corpus: under 1 MB, whose archives it leaves as they are); one of 17 MB
// packed at -19 on one thread peaks at 64 MB with it, 96 MB with a window of 4 MB.
inline constexpr int ArchiveWindowLog = 20;

// A frame as made: its Size bytes at the start of a block of the most zstd may need.
struct FrameBytes {
  MappedBlock Block;
  size_t Size = 0;
  std::string_view View() const { return {Block.Data(), Size}; }
};

class FrameCompressor {
 public:
  explicit FrameCompressor(int Level);
  ~FrameCompressor();
  FrameCompressor(const FrameCompressor&) = delete;
  FrameCompressor& operator=(const FrameCompressor&) = delete;

  // Frame becomes the frame of Volume; false when zstd could not make it (out of memory).
  bool Compress(std::string_view Volume, FrameBytes& Frame);

 private:
  ZSTD_CCtx_s* Ctx = nullptr;
  int Level;
};

// A volume holds at most MaxVolumeBytes (packed_format.h); the index holds its length and
// its frame's in 32 bits (checked in frame_compressor.cpp).

// The index's entry for a volume of PackedBytes bytes and Games games stored as Frame; both
// lengths at most MaxVolumeBytes.
VolumeEntry VolumeEntryOf(std::string_view Frame, uint64_t PackedBytes, uint32_t Games);
