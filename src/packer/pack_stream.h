#pragma once
// The pack pass over a whole input of any size: volumes of MaxGames games, packed on worker
// threads chunk by chunk and handed back in the input's order, in constant memory. With one
// worker, or from wherever a chunk cannot be packed apart, the resumable sequential reader
// does the work, so every input ends exactly as it does read by one thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "codec/pass_end.h"
#include "codec/work_rec.h"
#include "packer/any_pgn_game.h"
#include "packer/pack_pass.h"
#include "platform/text_file.h"

struct PackStreamHooks {
  // Writes one volume of Count games, Games their written form (WritePackedVolume), Number
  // counted from 1; false stops the pass (the callee reported why). Called on the caller's
  // thread, in order.
  std::function<bool(std::string_view Games, int32_t Count, int Number)> WriteVolume;
  // Progress, on the caller's thread: the input's bytes taken and the games read; may be empty.
  std::function<void(uint64_t Bytes, int32_t Games)> Progress;
  // The command line's reader: a game set aside, why (its line in the input) and its text as
  // the input holds it; on the caller's thread, in the input's order. False stops the pass.
  std::function<bool(const GameRejectRec& Why, std::string_view Text)> Reject;
};

// Which reader packs the input: the pack pass's own (every line within its limits, a game it
// cannot take ends the input's pass), or the command line's (any_pgn_game.h: every game packs
// or is set aside, and reading goes on).
struct PackReaderRec {
  bool AnyPgn = false;
  bool Strip = false;  // with AnyPgn: comments, variations and glyphs dropped
};

struct PackStreamEnd {
  PassEnd Read;               // how reading ended; Games counts every volume's games
  bool WriteStopped = false;  // WriteVolume returned false
};

// Packs In (open for reading, at its start) with Workers threads (1: none but the caller's)
// cutting the input into chunks of about ChunkSize bytes.
PackStreamEnd PackStream(TextFile& In, int Workers, size_t ChunkSize,
                         const PackStreamHooks& Hooks, const PackReaderRec& Reader = {});
