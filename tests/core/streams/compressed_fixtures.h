#pragma once
// What a decoder reads of a compressed stream, and text to compress.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/streams/stream_kind.h"
#include "support/compressed_files.h"

// What a decoder of Kind reads of Stream, in reads of Block bytes.
struct DecodedRec {
  std::string Text;
  bool Ok = false;       // read to its end, no read failed
  std::string Damage;    // the decoder's words, when it failed
  uint64_t Taken = 0;    // the compressed bytes taken
};
DecodedRec Decoded(StreamKind Kind, std::string_view Stream, size_t Block = 4096);

// Text that looks like PGN, Len bytes of it, the same for the same Seed; some of it random
// enough that it does not compress to nothing.
std::string SomeGames(size_t Len, uint32_t Seed = 1);
