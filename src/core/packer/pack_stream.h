#pragma once
// The pack pass over a whole input of any size: volumes of MaxGames games, packed on worker
// threads chunk by chunk and handed back in the input's order, in constant memory. Every game
// packs or is set aside (any_pgn_game.h). With one worker, or from wherever a chunk cannot be
// packed apart, the sequential reader (read_any_pgn.h) does the work, so every input ends
// exactly as it does read by one thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/codec/pass_end.h"
#include "core/packer/any_pgn_game.h"
#include "platform/text_file.h"

struct PackStreamHooks {
  // Writes one volume of Count records, Pieces their written form one after the other
  // (WritePackedVolume), Games of them games (continuation records and fillers are none),
  // Number counted from 1; false stops the pass (the callee reported why). Called on the
  // caller's thread, in order. The callee may take the pieces.
  std::function<bool(std::vector<std::string>& Pieces, int32_t Count, int32_t Games, int Number)>
      WriteVolume;
  // When set, a volume's games are handed on here as they are packed, in order, instead of
  // being held until the volume is whole: Games, the written form of the next games of volume
  // Number. False stops the pass (the callee reported why). WriteVolume still ends each
  // volume, with its count and no pieces.
  std::function<bool(std::string_view Games, int Number)> WriteGames;
  // Progress, on the caller's thread: the input's bytes taken and the games read; may be empty.
  std::function<void(uint64_t Bytes, int32_t Games)> Progress;
  // A game set aside, why (its line in the input) and its text as the input holds it; on the
  // caller's thread, in the input's order. False stops the pass.
  std::function<bool(const GameRejectRec& Why, std::string_view Text)> Reject;
  // A game set aside as too long to hold, in parts (AnyReadHooks.RejectPart); when empty,
  // Reject gets the parts joined.
  std::function<bool(const GameRejectRec& Why, std::string_view Part, bool First, bool Last)>
      RejectPart;
};

struct PackStreamEnd {
  PassEnd Read;               // how reading ended; Games counts every volume's games
  bool WriteStopped = false;  // WriteVolume returned false
  // Keeping the layout: games packed whose bytes will not come back exactly (each comes back
  // as the same game in its volume's layout); games set aside and a Ctrl-Z not counted.
  uint64_t LayoutMisses = 0;
};

// Packs In (open for reading, at its start) with Workers threads (1: none but the caller's)
// cutting the input into chunks of about ChunkSize bytes. Strip: comments, variations and
// glyphs are dropped instead of kept. KeepLayout: each game carries what brings its bytes
// back (find_layout.h); not with Strip.
PackStreamEnd PackStream(TextFile& In, int Workers, size_t ChunkSize, const PackStreamHooks& Hooks,
                         bool Strip, bool KeepLayout = false);
