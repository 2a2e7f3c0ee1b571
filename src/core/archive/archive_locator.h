#pragma once
// Finds an archive's volumes from its tail alone, for a file that can be read anywhere: the
// seek table's footer at the file's end, the index before it, the part's start from the
// lengths the index lists, then the part before that one the same way, back to the file's
// start. The volumes' frames are not read.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/archive/archive_format.h"
#include "platform/file_status.h"

// Reads Length bytes of the file at Offset into Out; fails when the read failed.
using ReadAtFn = std::function<FileResult(uint64_t Offset, size_t Length, std::string& Out)>;

struct LocatedVolume {
  uint64_t Offset = 0;     // of its stored frame in the file
  uint64_t FirstGame = 0;  // its first game's number in the archive, from 1
  uint32_t Part = 0;       // its part's place in the file, from 0
  VolumeEntry Entry;
};

struct ArchiveMap {
  std::vector<ArchiveIndex> Parts;  // in the file's order
  std::vector<LocatedVolume> Volumes;
  uint64_t Games = 0;
  uint64_t PgnBytes = 0;
  int ReadError = 0;  // LocateStatus::ReadFailed: the system's error number
};

enum class LocateStatus {
  Ok,
  NotAnArchive,  // the file does not end in a seek table
  Damaged,       // it does, but a part's index, seek table or opening frame does not hold
  ReadFailed,
};

LocateStatus LocateArchive(uint64_t FileSize, const ReadAtFn& ReadAt, ArchiveMap& Map);
