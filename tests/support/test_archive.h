#pragma once
// Archives for tests, laid out as the archive's writer lays them out: the opening frame, each
// volume of a plain packed file in a zstd frame of its own (content size and checksum on),
// the index and the seek table.
#include <string>
#include <string_view>
#include <vector>

#include "core/archive/archive_format.h"

// The volumes of a plain packed file, each cut where the next version line stands.
std::vector<std::string_view> PlainVolumes(std::string_view Packed);

// One part of an archive of Packed; the index gives Pgn's length and, WithPgnCrc, its CRC-32.
// Index, when given, gets the index written.
std::string TestArchive(std::string_view Packed, std::string_view Pgn, bool WithPgnCrc = true,
                        ArchiveIndex* Index = nullptr);
