#pragma once
// Decodes one volume's stored frame, checked: a zstd frame that says its content size and
// carries its checksum (which zstd then checks), needs no dictionary, ends exactly where the
// stored bytes end, and, when the index's entry is known, has that entry's length, content
// size and CRC-32.
#include <cstddef>
#include <memory>
#include <string_view>

#include "core/archive/archive_fault.h"
#include "core/archive/archive_format.h"

// The most stored bytes a volume's frame can take: zstd's bound for the largest volume.
size_t MaxVolumeFrameBytes();

class FrameDecoder {
 public:
  FrameDecoder();
  ~FrameDecoder();
  FrameDecoder(const FrameDecoder&) = delete;
  FrameDecoder& operator=(const FrameDecoder&) = delete;

  // Decodes Frame into Volume (the decoder's own bytes, good until the next call). Seen gets
  // the frame's length, content size and CRC-32 (Games left 0); Listed, when given, is the
  // index's entry they must match, checked before the frame is decoded.
  ArchiveFault Decode(std::string_view Frame, const VolumeEntry* Listed, VolumeEntry& Seen,
                      std::string_view& Volume);

 private:
  struct Context;
  std::unique_ptr<Context> Ctx;
  std::unique_ptr<char[]> Out;
  size_t OutCap = 0;
};

// The first way Seen (what a volume's frame and its unpack gave) differs from Listed.
ArchiveFault CompareEntry(const VolumeEntry& Seen, const VolumeEntry& Listed);
