#pragma once
// What the command line prints about one file beyond its errors: the -v summary, the -l table,
// and the error line of a pass that ended early.
#include <cstdint>
#include <string>
#include <string_view>

#include "codec/pass_end.h"

// One file done: what -v and -l report about it.
struct FileTally {
  int32_t Games = 0;
  int32_t Rejects = 0;       // pack: the games set aside in the rejects file
  uint64_t PackedBytes = 0;  // the packed file's size
  uint64_t PgnBytes = 0;     // the PGN's size (the input of a pack, what an unpack writes)
  double Seconds = 0;
};

// How a file is named in messages: "-" is standard input.
std::string ShownFileName(std::string_view Name);
// The packed size as a share of the PGN size, "33.6%"; "-" when the PGN is empty.
std::string RatioText(uint64_t PackedBytes, uint64_t PgnBytes);
// -v: "vorlane: games.pgn: 1200 games, 2345678 -> 789012 bytes (33.6%), 0.42 s\n".
std::string SummaryLine(std::string_view Name, const FileTally& T, bool Packing);
// -l: the head of the table, one row per file, and the total row for several files.
std::string ListHeader();
std::string ListRow(std::string_view Name, const FileTally& T);
std::string ListTotalRow(const FileTally& T);
// The error line of a pass that ended early: Input names a refusal, damage or read failure,
// Output a write failure.
std::string PassEndLine(std::string_view Input, std::string_view Output, const PassEnd& End);
// The messages the command line adds to those of the passes.
inline constexpr std::string_view NotPackedMessage = "not a packed file";
inline constexpr std::string_view OutputExistsMessage = "output file exists; use -f to overwrite";
inline constexpr std::string_view SameFileMessage = "input and output are the same file";
inline constexpr std::string_view NoOutputNameMessage = "no output name can be made; use -o";
inline constexpr std::string_view OutputIsRejectsMessage = "output and rejects file are the same";
inline constexpr std::string_view RejectsInputMessage =
    "games set aside by a pack, not packed again; use -f to pack them";
