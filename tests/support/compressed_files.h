#pragma once
// Compressed streams made by the formats' own libraries, for tests of what reads them.
#include <string>
#include <string_view>

#include "core/streams/stream_kind.h"

// Plain compressed as one stream (frame, member) of Kind: zstd with its checksum, gzip, bzip2
// and xz (CRC-64) at their usual levels.
std::string Compressed(StreamKind Kind, std::string_view Plain);
