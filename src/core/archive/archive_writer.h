#pragma once
// A pack's volumes written as one part of an archive: the opening frame, each volume's frame
// compressed on the workers and written in turn, then the index and the seek table. Both front
// ends that pack run it over the pack pass's volumes; where the bytes go, and what is said
// when they cannot go there, is the caller's.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/archive/archive_format.h"
#include "core/archive/volume_frames.h"

class ArchiveWriter {
 public:
  // Puts the part's next bytes out; false stops the writing (the callee noted why).
  using WriteFn = std::function<bool(std::string_view Bytes)>;

  // Nothing is written before the first volume is added: an input refused within its first
  // volume leaves no output.
  ArchiveWriter(int Workers, int Level, WriteFn Write);
  // The next volume: the written form of its games (no version line) one after the other,
  // Games of them games. False once writing stopped: a write failed, or a volume's frame could
  // not be made (FrameFault, FaultVolume).
  bool Add(std::vector<std::string>& GamePieces, uint32_t Games);
  // Every frame still in flight, then the index and the seek table; PgnCrc is given when
  // unpacking the part keeping its layout gives back exactly the PgnBytes read. False as Add.
  bool Finish(uint64_t PgnBytes, const uint32_t* PgnCrc);
  // Drops the frames in flight: the pass did not end whole, and nothing more is written.
  void Abandon() { Frames.reset(); }
  bool Begun() const { return Frames != nullptr; }

  // The frame that stopped the writing, when one did: FrameStatus::Made when none.
  FrameStatus FrameFault = FrameStatus::Made;
  int FaultVolume = 0;  // its volume, from 1

 private:
  bool WriteFrame(const VolumeFrame& F);

  int Workers;
  int Level;
  WriteFn Write;
  std::unique_ptr<VolumeFrames> Frames;
  ArchiveIndex Index;
};
