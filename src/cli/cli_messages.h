#pragma once
// The program's name and the forms of its lines on standard error, in the way of the
// compilers and gzip: "vorlane: games.pgn:1234: message: the line".
#include <cstdint>
#include <string>
#include <string_view>

#include "core/vorlane.h"

inline constexpr std::string_view ProgramName = "vorlane";
// How much of an offending line an error shows, in displayed characters (its escapes
// included); a longer line is cut and ends in "...".
inline constexpr size_t kShownLineWidth = 60;

// The line as an error shows it: control and non-ASCII bytes as \xNN, cut to
// kShownLineWidth without splitting an escape.
std::string ShownLine(std::string_view Line);
// "vorlane: NAME:LINE: MESSAGE: LINE-SHOWN\n"; without ": LINE-SHOWN" when Line is empty.
std::string InputErrorLine(std::string_view FileName, uint32_t LineNo, std::string_view Message,
                           std::string_view Line);
// "vorlane: NAME: MESSAGE\n", for a file that cannot be opened, read or written.
std::string FileErrorLine(std::string_view FileName, std::string_view Message);
// "vorlane: MESSAGE\n", for what concerns no one file.
std::string ProgramErrorLine(std::string_view Message);
// A command-line error: its line, then the hint to --help.
std::string UsageErrorLines(std::string_view Message);

// -lv: one line for each volume of an archive, after the file's row.
std::string VolumeListLine(uint32_t Volume, uint64_t FirstGame, uint32_t Games,
                           uint32_t PackedBytes, uint32_t StoredBytes);
// The archive's volume Volume (from 1) that it cannot hold: passing 4 GB, or not compressed.
std::string VolumeTooLargeMessage(int Volume);
std::string VolumeNotCompressedMessage(int Volume);
