/*
 * Lists an archive's volumes from its tail alone, copying each entry into the caller's record.
 * Failing to open, size or read the file returns false with a message.
 */
#include "python/archive_volumes.h"

#include <cerrno>
#include <cstring>

#include "core/vorlane.h"
#include "platform/file_system.h"
#include "platform/text_file.h"

bool ArchiveVolumes(const std::string& Path, ArchiveVolumesRec& Out, std::string& Error) {
  TextFile In;
  const FileResult Opened = OpenForReading(In, Path);
  const int64_t Size = Opened ? RegularFileSize(Path) : -1;
  if (Size < 0) {
    const int E = Opened ? errno : Opened.Error;
    Error = Path + ": " + std::strerror(E ? E : EIO);
    return false;
  }
  // Out is reset only once the size is known, so an earlier failure leaves it as it was.
  Out = ArchiveVolumesRec{};
  Out.FileBytes = uint64_t(Size);
  vorlane::ArchiveTail Tail;
  const vorlane::TailStatus Read =
      vorlane::ReadArchiveTail(uint64_t(Size), vorlane::ReadAtOf(In), Tail);
  CloseFile(In);
  if (Read == vorlane::TailStatus::ReadFailed) {
    Error = Path + ": " + std::strerror(Tail.ReadError ? Tail.ReadError : EIO);
    return false;
  }
  // A tail that was read but gives no index still succeeds, with Indexed false and FileBytes set.
  if (Read != vorlane::TailStatus::Ok) return true;
  Out.Indexed = true;
  for (const vorlane::VolumeInfo& V : Tail.Volumes)
    Out.Volumes.push_back(VolumeSpanRec{V.Number, V.FirstGame, V.Games, V.Offset, V.FrameBytes,
                                        V.PackedBytes, V.Part});
  return true;
}
