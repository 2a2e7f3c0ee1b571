#pragma once
// The command line's reader of any PGN over a whole input in memory, and the unpacker over
// one of the games it wrote: what the round trip of the reader is checked with.
#include <string>
#include <string_view>
#include <vector>

#include "core/codec/pass_end.h"
#include "core/packer/pack_chunk.h"

struct AnyPgnPackRec {
  std::vector<std::string> Games;  // each in written form (AppendPackedGame)
  std::vector<ChunkRejectRec> Rejects;
  PassEnd End;
};

// Reads Pgn as the command line does from one thread, cut into chunks of about ChunkSize.
AnyPgnPackRec PackAnyPgn(std::string_view Pgn, size_t ChunkSize);
// The unpacker's text of one game in written form; Done when it unpacked as one game.
std::string UnpackAnyPgnGame(std::string_view Written, bool& Done);
