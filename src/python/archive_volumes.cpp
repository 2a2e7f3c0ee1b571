#include "python/archive_volumes.h"

#include <cerrno>
#include <cstring>

#include "core/archive/archive_locator.h"
#include "platform/file_system.h"
#include "platform/read_at.h"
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
  Out = ArchiveVolumesRec{};
  Out.FileBytes = uint64_t(Size);
  const int Fd = In.Fd;
  ArchiveMap Map;
  const LocateStatus Located =
      LocateArchive(uint64_t(Size), [Fd](uint64_t Offset, size_t Length, std::string& Bytes) {
        return ReadFileAt(Fd, Offset, Length, Bytes);
      }, Map);
  CloseFile(In);
  if (Located == LocateStatus::ReadFailed) {
    Error = Path + ": " + std::strerror(Map.ReadError ? Map.ReadError : EIO);
    return false;
  }
  if (Located != LocateStatus::Ok) return true;
  Out.Indexed = true;
  for (size_t V = 0; V < Map.Volumes.size(); ++V) {
    const LocatedVolume& L = Map.Volumes[V];
    Out.Volumes.push_back(VolumeSpanRec{uint32_t(V + 1), L.FirstGame, L.Entry.Games, L.Offset,
                                        L.Entry.FrameBytes, L.Entry.PackedBytes, L.Part});
  }
  return true;
}
