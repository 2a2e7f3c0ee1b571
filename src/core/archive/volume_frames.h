#pragma once
// Volumes compressed into their frames on worker threads, each worker with a compressor of its
// own, and handed back in the order they were given. A few volumes are in flight at a time,
// so that memory holds a few volumes whatever the input's size.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/archive_format.h"
#include "core/archive/frame_compressor.h"
#include "platform/ordered_pool.h"

enum class FrameStatus {
  Made,
  TooLarge,  // the volume, or its frame, passes MaxVolumeBytes
  Failed,    // zstd could not compress it (out of memory)
};

struct VolumeFrame {
  FrameStatus Status = FrameStatus::Failed;
  FrameBytes Frame;
  VolumeEntry Entry;
};

class VolumeFrames {
 public:
  // Each frame done, in order; false stops the writing (the callee reported why).
  using WriteFn = std::function<bool(const VolumeFrame&)>;

  VolumeFrames(int Workers, int Level, WriteFn Write);
  // Gives the next volume, of Games games, its bytes Pieces one after the other; hands on the
  // frames whose turn came first, while too many are in flight. False once a write returned
  // false.
  bool Add(std::vector<std::string> Pieces, uint32_t Games);
  // Hands on every frame still in flight; false once a write returned false.
  bool Finish();

 private:
  struct Job {
    std::vector<std::string> Pieces;
    uint32_t Games = 0;
  };
  bool WriteOldest();

  WriteFn Write;
  std::vector<std::unique_ptr<FrameCompressor>> Compressors;
  size_t MaxInFlight;
  bool Stopped = false;
  // Last: its workers end before the compressors they use go.
  OrderedPool<Job, VolumeFrame> Pool;
};
