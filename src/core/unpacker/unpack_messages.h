#pragma once
// The words for what an unpack met, as every front end says them: an archive's damage, a
// packed file's damage and where it lies, a range of games past the last one.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/archive/archive_fault.h"
#include "core/codec/pass_end.h"

inline constexpr std::string_view EmptyPackedFileMessage = "empty file, not a packed file";
inline constexpr std::string_view NotPackedMessage = "not a packed file";

// What is wrong with an archive, in words: "checksum does not match".
std::string_view ArchiveFaultWords(ArchiveFault Fault);
// "volume 3: checksum does not match"; without the volume when Volume is 0.
std::string ArchiveDamageMessage(ArchiveFault Fault, uint32_t Volume);
// A range of games past the input's last game: "no games 5-9: the file holds 7 games".
std::string RangeBeyondMessage(uint64_t FirstGame, uint64_t LastGame, uint64_t Games);
// A damaged packed input in words, with where the damage lies: "volume 1, game 3, byte 170:
// NUL byte inside a packed line".
std::string DamageMessage(const PassEnd& End);
