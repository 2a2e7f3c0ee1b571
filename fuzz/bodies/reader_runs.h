#pragma once
// The pack pass's reader over a PGN input, volume by volume, with every record of how each call
// went: what two runs of it, one through the runs of clean lines and one through the line
// reader alone, are compared by.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/codec/pass_end.h"

struct ReaderVolumeRec {
  // The call's PassEnd.
  PassOutcome Outcome = PassOutcome::Done;
  RefusalKind Refusal = RefusalKind::None;
  int32_t Limit = 0;
  std::string Line, LineAtStop;
  int32_t LineNo = 0;
  int32_t Games = 0;
  bool MaxGamesReached = false, MoreInput = false;
  uint64_t BytesRead = 0;
  // The games as written, and the reader's state after the call.
  std::string Packed;
  std::vector<size_t> Ends;
  std::vector<int32_t> Reported;
  int32_t LinesRead = 0;
  bool AtEof = false, Reshaped = false, MovesEndedByResult = false;
  bool operator==(const ReaderVolumeRec&) const = default;
};

// Puts End's fields into V.
void KeepEnd(const PassEnd& End, ReaderVolumeRec& V);

enum class ReaderSource {
  Memory,  // an exact-size block read in place, its games written as they are read (a chunk)
  File,    // a scratch file through the file reader's buffer, into the game list (the menu)
};

// Reads Pgn with the runs of clean lines, or with every line through the line reader (Plain).
std::vector<ReaderVolumeRec> ReadVolumes(std::string_view Pgn, bool Plain, ReaderSource From);
// The first field in which two runs differ, for a failure's message; empty when none does.
std::string FirstDifference(const std::vector<ReaderVolumeRec>& A,
                            const std::vector<ReaderVolumeRec>& B);
