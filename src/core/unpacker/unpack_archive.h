#pragma once
// Unpacking an archive volume by volume: each stored frame decoded and its volume unpacked on
// a worker, the games written in order, and everything the archive promises checked: each
// frame against its index entry (length, content size, CRC-32, games), each index against the
// frames of its part, and the PGN written against the index's CRC-32 where it gives one and
// the layout is kept. A range of games writes only those games.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/archive/archive_fault.h"
#include "core/archive/archive_locator.h"
#include "core/codec/pass_end.h"
#include "core/query/query_condition.h"
#include "platform/text_file.h"

struct ArchiveUnpackHooks {
  // Progress, on the caller's thread: the input's bytes taken and the games written.
  std::function<void(uint64_t Bytes, int32_t Games)> Progress;
  bool KeepLayout = false;  // as UnpackHooks::KeepLayout
  // Games FirstGame to LastGame only (from 1, both included); 0: every game.
  uint64_t FirstGame = 0;
  uint64_t LastGame = 0;
  // As UnpackHooks::Filter, GameText and TagsOnly; GameText is called on the workers' threads.
  // A range counts every game, so it is not given with a filter.
  const QueryFilter* Filter = nullptr;
  std::function<void(std::string_view Game, std::string& Out)> GameText = nullptr;
  bool TagsOnly = false;
};

struct ArchiveUnpackEnd {
  // As UnpackStream ends. Damage of the archive's frames or indexes is Damaged with Fault
  // set (and FaultVolume, from 1, when it lies in a volume); damage inside a volume's packed
  // bytes is Damaged with Fault None, its volume, game and byte (of the plain packed bytes)
  // over the whole archive.
  PassEnd End;
  ArchiveFault Fault = ArchiveFault::None;
  uint32_t FaultVolume = 0;
  uint64_t Games = 0;         // the games the input holds, as far as it was read
  bool RangeBeyond = false;   // the range runs past the last game (Games): nothing written
  // Read forward: the volumes of the parts whose index held, as their index lists them.
  std::vector<VolumeEntry> Volumes;
};

// Reads the archive In forward (a pipe will do) on Workers threads, writing its games to Out.
ArchiveUnpackEnd UnpackArchive(TextFile& In, TextFile& Out, int Workers,
                               const ArchiveUnpackHooks& Hooks);
// Reads only the volumes that hold the hooks' range of games, where Map places them.
ArchiveUnpackEnd UnpackArchiveRange(const ArchiveMap& Map, const ReadAtFn& ReadAt, TextFile& Out,
                                    const ArchiveUnpackHooks& Hooks);
// Reads the plain packed file In forward, volume by volume, up to the range's last game.
ArchiveUnpackEnd UnpackPackedRange(TextFile& In, TextFile& Out, const ArchiveUnpackHooks& Hooks);
