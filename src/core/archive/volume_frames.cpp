#include "core/archive/volume_frames.h"

#include <algorithm>

namespace {
// Volumes in flight per worker: the one it compresses. The caller fills the next volume
// meanwhile, so packing and compressing still overlap on one worker.
constexpr size_t VolumesPerWorker = 1;

// The volume's bytes in one block, as zstd takes them; the pieces' memory goes as they are
// joined. Size is 0 when no block could be had for them.
FrameBytes Joined(std::vector<std::string>& Pieces) {
  size_t Bytes = 0;
  for (const std::string& P : Pieces) Bytes += P.size();
  FrameBytes Volume{MappedBlock(Bytes), 0};
  if (!Volume.Block.Data()) return Volume;
  for (std::string& P : Pieces) {
    std::copy(P.begin(), P.end(), Volume.Block.Data() + Volume.Size);
    Volume.Size += P.size();
    std::string().swap(P);
  }
  return Volume;
}
}  // namespace

VolumeFrames::VolumeFrames(int Workers, int Level, WriteFn Write)
    : Write(std::move(Write)),
      Compressors([&] {
        std::vector<std::unique_ptr<FrameCompressor>> C;
        for (int W = 0; W < Workers; ++W) C.push_back(std::make_unique<FrameCompressor>(Level));
        return C;
      }()),
      MaxInFlight(VolumesPerWorker * size_t(Workers)),
      Pool(Workers, MaxInFlight, [this](Job& J, int W) {
        VolumeFrame F;
        size_t Bytes = 0;
        for (const std::string& P : J.Pieces) Bytes += P.size();
        const FrameBytes Volume = Bytes > MaxVolumeBytes ? FrameBytes{} : Joined(J.Pieces);
        std::vector<std::string>().swap(J.Pieces);
        if (Bytes > MaxVolumeBytes)
          F.Status = FrameStatus::TooLarge;
        else if (Volume.Size != Bytes || !Compressors[size_t(W)]->Compress(Volume.View(), F.Frame))
          F.Status = FrameStatus::Failed;
        else if (F.Frame.Size > MaxVolumeBytes)
          F.Status = FrameStatus::TooLarge;
        else
          F.Status = FrameStatus::Made;
        if (F.Status == FrameStatus::Made)
          F.Entry = VolumeEntryOf(F.Frame.View(), Bytes, J.Games);
        else
          F.Frame = FrameBytes{};
        return F;
      }) {}

bool VolumeFrames::WriteOldest() {
  const VolumeFrame F = Pool.Take();  // its blocks go back to the system once written
  if (!Stopped && !Write(F)) Stopped = true;
  return !Stopped;
}

bool VolumeFrames::Add(std::vector<std::string> Pieces, uint32_t Games) {
  while (Pool.Pending() >= MaxInFlight)
    if (!WriteOldest()) return false;
  if (Stopped) return false;
  Pool.Submit(Job{std::move(Pieces), Games});
  return true;
}

bool VolumeFrames::Finish() {
  while (Pool.Pending() > 0) WriteOldest();
  return !Stopped;
}
