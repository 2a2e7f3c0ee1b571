#pragma once
// What the command line prints about one file beyond its errors: the -v summary, the -l table,
// and the error line of a pass that ended early.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_options.h"
#include "core/vorlane.h"

// One file done: what -v and -l report about it.
struct FileTally {
  int32_t Games = 0;
  int32_t Rejects = 0;       // pack: the games set aside in the rejects file
  int32_t StripPacks = 0;    // pack: of those, the games --strip would pack
  int32_t StripFails = 0;    // and those it would set aside too (a long game is not tried)
  std::string RejectsFile;   // pack: where they are, when there are any
  uint64_t LayoutMisses = 0;  // pack: games that come back as the same games, not byte for byte
  uint64_t PackedBytes = 0;  // the packed file's size
  uint64_t PgnBytes = 0;     // the PGN's size (the input of a pack, what an unpack writes)
  std::string Details;       // -lv: lines shown after the file's row (an archive's volumes)
  double Seconds = 0;
};

// How a file is named in messages: "-" is standard input.
std::string ShownFileName(std::string_view Name);
// The packed size as a share of the PGN size, "33.6%"; "---" for a file of no games, as xz
// shows for an empty stream.
std::string RatioText(uint64_t PackedBytes, uint64_t PgnBytes, int32_t Games);
// -v: "vorlane: games.pgn: 1200 games, 2345678 -> 789012 bytes, 0.420 s, 5.3 MiB/s, 33.6%\n":
// the time, the rate of the input read and the ratio.
std::string SummaryLine(std::string_view Name, const FileTally& T, bool Packing);
// -v of several files: "vorlane: 3 files packed: ..." (", 1 failed" after the count), the
// summary of the Done files together.
std::string TotalLine(Operation Op, int Done, int Failed, const FileTally& Total);
// A run that set games aside (Total.Rejects): how many, where, and what --strip would do for
// them (nothing said of it when the run was given --strip, or some were not tried).
std::string SetAsideLine(const FileTally& Total, const std::vector<std::string>& Files, bool Strip);
// -l: the head of the table, one row per file, and the total row for several files.
std::string ListHeader();
std::string ListRow(std::string_view Name, const FileTally& T);
std::string ListTotalRow(const FileTally& T);
// The error line of a pass that ended early: Input names a refusal, damage or read failure,
// Output a write failure.
std::string PassEndLine(std::string_view Input, std::string_view Output, const PassEnd& End);
// The messages the command line adds to those of the passes.
inline constexpr std::string_view OutputExistsMessage = "output file exists; use -f to overwrite";
// A pack whose games all come back, some of them not byte for byte (their layout did not fit).
std::string LayoutMissesMessage();
inline constexpr std::string_view SameFileMessage = "input and output are the same file";
inline constexpr std::string_view NoOutputNameMessage = "no output name can be made; use -o";
inline constexpr std::string_view OutputIsRejectsMessage = "output and rejects file are the same";
inline constexpr std::string_view RejectsInputMessage =
    "games set aside by a pack, not packed again; use -f to pack them";
