#pragma once
// The command line's sequential reader over an open input: every game of it, of any size, in
// bounded memory, each packed or set aside (any_pgn_game.h) and handed on in order.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "codec/pass_end.h"
#include "codec/work_rec.h"
#include "packer/any_pgn_game.h"
#include "packer/find_layout.h"
#include "platform/text_file.h"

// The longest game text the reader holds: one that runs on past it ends the input's pass
// (Refused, GameTooLongMessage), so that memory stays bounded whatever the input.
inline constexpr size_t MaxGameText = size_t(64) << 20;
inline const std::string GameTooLongMessage =
    "Game text longer than " + std::to_string(MaxGameText >> 20) + " MB";

struct AnyReadHooks {
  // Packed games in order, in written form (AppendPackedGame), each ending where Ends says;
  // false stops the pass. The callee may take Written's bytes.
  std::function<bool(std::string& Written, const std::vector<size_t>& Ends)> Games;
  // A game set aside: why, and its text as the input holds it; false stops the pass.
  std::function<bool(const GameRejectRec& Why, std::string_view Text)> Reject;
  // After each game or reject: the input's bytes taken so far; may be empty.
  std::function<void(uint64_t Bytes)> Progress;
};

// Where reading starts: the lines before In's position and whether it is the input's start
// (where a byte-order mark is skipped).
struct AnyReadStart {
  int64_t LineNo = 0;
  bool AtStart = true;
  bool Strip = false;  // --strip: comments, variations and glyphs dropped
  // The input is cut into chunks of about this size, each packed as a worker packs one
  // (PackAnyChunk); where that cannot be done, game by game.
  size_t ChunkSize = size_t(256) << 10;
  // When set and keeping the layout: the rule, found here from the first chunk when it is not
  // yet, and each game given what brings its bytes back (find_layout.h).
  PackLayoutRec* Layout = nullptr;
};

struct AnyReadEnd {
  PassEnd Read;          // Done, Refused (a game too long) or ReadFailed; BytesRead counts
                         // the bytes read from In before its end or its first Ctrl-Z
  bool Stopped = false;  // a hook returned false
};

// Reads In to its end.
AnyReadEnd ReadAnyPgn(TextFile& In, WorkRec& Work, const AnyReadStart& From,
                      const AnyReadHooks& Hooks);
