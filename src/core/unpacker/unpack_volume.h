#pragma once
// A packed file of several volumes, each what a packed file of at most MaxGames games is: the
// version line, then a tag line and a move line for each game. A volume ends where a tag line
// is due and the line is the version line. Volumes are independent, so each is unpacked apart,
// on a worker thread of its own, into memory.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/codec/pass_end.h"
#include "core/dictionary/packed_format.h"
#include "core/codec/unpack_work_rec.h"
#include "platform/text_file.h"
#include "core/unpacker/unpack_pass.h"

// Where a scan of packed input for the next volume stands. Data handed to FindVolumeEnd
// begins at a volume's first line and may grow between calls; Pos is past the whole lines
// looked at.
struct VolumeCutRec {
  size_t Pos = 0;
  bool TagPlace = false;  // the line at Pos is due to be a tag line
};

// True when Data[Cut.Pos] begins the next volume; false when the whole lines of Data are
// looked at (a line is whole once its CR and the byte after it are in Data).
bool FindVolumeEnd(std::string_view Data, VolumeCutRec& Cut);

struct VolumeUnpackRec {
  PassEnd End;      // as UnpackGames ends over the volume alone
  std::string Pgn;  // what it wrote
};

// Unpacks one volume with Work, whose buffers are kept for the next volume, into Pgn, emptied
// first and its block kept. The volume is read where it lies and left unchanged.
// GameEnds, when given, gets where each game written ends in Pgn: a game's bytes run from
// the end of the one before it (from 0 for the first).
PassEnd UnpackVolumeInto(UnpackWorkRec& Work, std::string_view Volume, GrownText& Pgn,
                         const UnpackHooks& Hooks, std::vector<size_t>* GameEnds = nullptr);

// The same, into a text of its own.
VolumeUnpackRec UnpackVolume(UnpackWorkRec& Work, std::string_view Volume,
                             const UnpackHooks& Hooks);

// Unpacks Volumes on Workers threads, at most a few volumes per worker in flight, and gives
// back their results in order, up to the first that did not end Done. Hooks are called on
// the workers' threads.
std::vector<VolumeUnpackRec> UnpackVolumes(const std::vector<std::string_view>& Volumes, int Workers,
                                           const UnpackHooks& Hooks);
