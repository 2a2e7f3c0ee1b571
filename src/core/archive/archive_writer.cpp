/*
 * Writes a part through the caller's Write, in the order a forward reader needs. Add queues a
 * volume for compression, and WriteFrame gets the frames back in turn, writing each and noting its
 * entry in Index. Finish writes the index last, or nothing at all when no volume was added.
 */
#include "core/archive/archive_writer.h"

#include "core/dictionary/packed_format.h"

ArchiveWriter::ArchiveWriter(int Workers, int Level, WriteFn Write)
    : Workers(Workers), Level(Level), Write(std::move(Write)) {}

// A volume's frame, its turn come; the index takes its entry.
bool ArchiveWriter::WriteFrame(const VolumeFrame& F) {
  if (F.Status != FrameStatus::Made) {
    FrameFault = F.Status;
    // Index lists only volumes already written, so with 3 entries the failed one is volume 4.
    FaultVolume = int(Index.Volumes.size()) + 1;
    return false;
  }
  if (!Write(F.Frame.View())) return false;
  Index.Volumes.push_back(F.Entry);
  return true;
}

bool ArchiveWriter::Add(std::vector<std::string>& GamePieces, uint32_t Games) {
  if (!Frames) {
    if (!Write(OpeningFrame())) return false;
    Frames = std::make_unique<VolumeFrames>(Workers, Level,
                                            [this](const VolumeFrame& F) { return WriteFrame(F); });
  }
  // The volume as the plain file holds it: its version line, then its games' pieces, taken.
  std::vector<std::string> Volume;
  Volume.reserve(GamePieces.size() + 1);
  Volume.push_back(std::string(VersionTag, VersionTagLen) + "\r\n");
  for (std::string& P : GamePieces) Volume.push_back(std::move(P));
  GamePieces.clear();
  return Frames->Add(std::move(Volume), Games);
}

bool ArchiveWriter::Finish(uint64_t PgnBytes, const uint32_t* PgnCrc) {
  if (!Frames) return true;
  // Drains the frames in flight first, as each adds its entry to Index when written.
  const bool Written = Frames->Finish();
  Frames.reset();
  if (!Written) return false;
  Index.PgnBytes = PgnBytes;
  Index.HasPgnCrc = PgnCrc != nullptr;
  Index.PgnCrc = PgnCrc ? *PgnCrc : 0;
  return Write(IndexFrames(Index));
}
