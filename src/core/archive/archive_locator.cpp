/*
 * Maps an archive by walking from the file's end to its start, one part at a time, and then
 * numbering the volumes in file order. LocatePart finds one part in four small steps, each checked
 * against the lengths found before it. LocateArchive makes the part's start the next part's end,
 * and fills the map only once every part has been found.
 */
#include "core/archive/archive_locator.h"

#include <algorithm>

#include "core/archive/zstd_frame.h"

namespace {

// The part that ends at End: its index into Index, its first byte into Start.
LocateStatus LocatePart(uint64_t End, const ReadAtFn& ReadAt, ArchiveIndex& Index,
                        uint64_t& Start) {
  std::string Bytes;
  if (End < SeekFooterBytes) return LocateStatus::NotAnArchive;
  if (!ReadAt(End - SeekFooterBytes, SeekFooterBytes, Bytes)) return LocateStatus::ReadFailed;
  uint32_t Frames = 0;
  const IndexStatus Footer = ReadSeekFooter(Bytes, Frames);
  if (Footer == IndexStatus::NotAnIndex) return LocateStatus::NotAnArchive;
  if (Footer != IndexStatus::Ok) return LocateStatus::Damaged;
  const uint64_t SeekBytes = SeekTableFrameBytes(Frames - 2);
  // Tested before the subtraction below, which would wrap around for a file shorter than its own
  // seek table claims.
  if (End < SeekBytes + 4) return LocateStatus::Damaged;
  if (!ReadAt(End - SeekBytes - 4, 4, Bytes)) return LocateStatus::ReadFailed;
  size_t IndexBytes = 0;
  // Footer and index must give the same volume count before the whole tail is read into memory.
  if (IndexFrameLength(Bytes, IndexBytes) != IndexStatus::Ok ||
      IndexBytes != IndexFrameBytes(Frames - 2) || End < SeekBytes + IndexBytes)
    return LocateStatus::Damaged;
  if (!ReadAt(End - SeekBytes - IndexBytes, size_t(SeekBytes + IndexBytes), Bytes))
    return LocateStatus::ReadFailed;
  if (ReadIndexFrames(Bytes, Index) != IndexStatus::Ok) return LocateStatus::Damaged;
  const uint64_t Whole = PartBytes(Index);
  if (Whole > End) return LocateStatus::Damaged;
  Start = End - Whole;
  if (!ReadAt(Start, OpeningFrameBytes, Bytes)) return LocateStatus::ReadFailed;
  if (!BeginsWithOpeningFrame(Bytes)) return LocateStatus::Damaged;
  return LocateStatus::Ok;
}

}  // namespace

LocateStatus LocateArchive(uint64_t FileSize, const ReadAtFn& ReadAt, ArchiveMap& Map) {
  Map = ArchiveMap{};
  const ReadAtFn Noted = [&](uint64_t Offset, size_t Length, std::string& Out) {
    const FileResult Read = ReadAt(Offset, Length, Out);
    if (!Read) Map.ReadError = Read.Error;
    return Read;
  };
  std::vector<std::pair<uint64_t, ArchiveIndex>> Found;  // last part first
  // A part is at least 89 bytes long, so End falls with each round and the loop ends. An empty
  // file skips it and is no archive.
  for (uint64_t End = FileSize; End > 0;) {
    ArchiveIndex Index;
    uint64_t Start = 0;
    LocateStatus S = LocatePart(End, Noted, Index, Start);
    // Only the file's last bytes tell whether it is an archive at all; a part before that
    // ends in no seek table is damage.
    if (S == LocateStatus::NotAnArchive && !Found.empty()) S = LocateStatus::Damaged;
    if (S != LocateStatus::Ok) return S;
    Found.emplace_back(Start, std::move(Index));
    End = Start;
  }
  if (Found.empty()) return LocateStatus::NotAnArchive;
  std::reverse(Found.begin(), Found.end());
  for (auto& [Start, Index] : Found) {
    uint64_t At = Start + OpeningFrameBytes;
    for (const VolumeEntry& E : Index.Volumes) {
      // The part is pushed after its volumes, so Parts.size() is its own number here. Games is
      // still the count before this volume: volumes of 10 and 5 games get FirstGame 1 and 11, and
      // the next part goes on at 16.
      Map.Volumes.push_back({At, Map.Games + 1, uint32_t(Map.Parts.size()), E});
      At += E.FrameBytes;
      Map.Games += E.Games;
    }
    Map.PgnBytes += Index.PgnBytes;
    Map.Parts.push_back(std::move(Index));
  }
  return LocateStatus::Ok;
}
