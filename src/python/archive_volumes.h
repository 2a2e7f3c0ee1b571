#pragma once
// An archive's volumes as its tail lists them, without reading them: where each one's frame
// lies in the file, so that a reader elsewhere (a worker of a cluster) can read one volume,
// or a run of them, by its bytes alone (GameStreamOptions' span).
#include <cstdint>
#include <string>
#include <vector>

struct VolumeSpanRec {
  uint32_t Number = 0;      // from 1, over every part
  uint64_t FirstGame = 0;   // its first game's number in the archive, from 1
  uint32_t Games = 0;
  uint64_t Offset = 0;      // of its stored frame in the file
  uint32_t FrameBytes = 0;  // the frame's length as stored
  uint32_t PackedBytes = 0; // the plain volume's length
  uint32_t Part = 0;        // its part's place in the file, from 0
};

struct ArchiveVolumesRec {
  // False when no index leads to the volumes (a plain packed file, zstd frames that hold
  // one, an archive whose tail is cut or damaged): the file is read whole, forward.
  bool Indexed = false;
  uint64_t FileBytes = 0;
  std::vector<VolumeSpanRec> Volumes;
};

// False, with Error ("games.vrz.zst: No such file or directory"), when the file cannot be
// opened or its tail read.
bool ArchiveVolumes(const std::string& Path, ArchiveVolumesRec& Out, std::string& Error);
