// The public archive writer: volumes into frames on the workers (volume_frames.h), the index
// kept of those written.
#include <utility>

#include "core/archive/volume_frames.h"
#include "core/packer/pack_pass.h"
#include "core/vorlane.h"

namespace vorlane {

// Builds an archive through the caller's Write: the opening frame, then the volume frames, then
// the index. The first Add writes the opening frame and starts the pool; each Add that gets that
// far hands the pool one volume, and the pool's callback writes the finished frame and records its
// entry for the index that Finish completes. Add, Finish and the callback share Why: once it is
// set, further calls to Add or Finish return false without writing.
struct ArchiveWriter::Frames {
  std::unique_ptr<VolumeFrames> Pool;
  ArchiveIndex Index;
};

ArchiveWriter::ArchiveWriter(int Workers, int Level, std::function<bool(std::string_view)> Write)
    : Write(std::move(Write)), Workers(Workers), Level(Level) {}

ArchiveWriter::~ArchiveWriter() = default;

bool ArchiveWriter::Add(std::vector<std::string>& Pieces, uint32_t Games) {
  if (Why != Failure::None) return false;
  if (!InFlight) {
    if (!Write(OpeningFrame())) {
      Why = Failure::WriteStopped;
      return false;
    }
    InFlight = std::make_unique<Frames>();
    Frames& F = *InFlight;
    // The callback keeps a reference to F, which stays valid after this call because InFlight owns
    // the Frames on the heap.
    F.Pool = std::make_unique<VolumeFrames>(Workers, Level, [this, &F](const VolumeFrame& Made) {
      // An entry is pushed only after its frame was written, so with two volumes in the index a
      // failure here is reported for volume 3.
      const int Number = int(F.Index.Volumes.size()) + 1;
      if (Made.Status != FrameStatus::Made) {
        Why = Made.Status == FrameStatus::TooLarge ? Failure::TooLarge : Failure::NotCompressed;
        WhyVolume = Number;
        return false;
      }
      if (!Write(Made.Frame.View())) {
        Why = Failure::WriteStopped;
        return false;
      }
      F.Index.Volumes.push_back(Made.Entry);
      return true;
    });
  }
  // The volume as the plain file holds it: its version line, then its games' pieces, taken.
  std::vector<std::string> Volume(1);
  TextFile Line;
  OpenMemorySink(Line, Volume[0]);
  WritePackedVolume(std::string_view(), 0, Line);
  CloseFile(Line);
  IoResult();
  for (std::string& P : Pieces) Volume.push_back(std::move(P));
  Pieces.clear();
  return InFlight->Pool->Add(std::move(Volume), Games);
}

bool ArchiveWriter::Finish(uint64_t PgnBytes, const uint32_t* PgnCrc) {
  if (Why != Failure::None) return false;
  if (!InFlight) return true;  // no volume, no archive
  Frames& F = *InFlight;
  const bool Written = F.Pool->Finish();
  F.Pool.reset();
  if (!Written) return false;
  F.Index.PgnBytes = PgnBytes;
  // HasPgnCrc tells an absent checksum from one whose value is 0.
  F.Index.HasPgnCrc = PgnCrc != nullptr;
  F.Index.PgnCrc = PgnCrc ? *PgnCrc : 0;
  if (Write(IndexFrames(F.Index))) return true;
  Why = Failure::WriteStopped;
  return false;
}

}  // namespace vorlane
