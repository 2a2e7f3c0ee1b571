#pragma once
// The sequential reader over an open input, for every front end: every game of it, of any
// size, in bounded memory, each packed and handed on in order; under the command line's rules
// a game that does not pack is set aside (any_pgn_game.h), under the strict rules the reading
// ends at it (read_rules.h).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/codec/pass_end.h"
#include "core/codec/pack_work_rec.h"
#include "core/packer/any_pgn_game.h"
#include "core/packer/find_layout.h"
#include "core/packer/read_rules.h"
#include "platform/text_file.h"

// The longest game text the readers pack. A game that packs holds at most two sections of
// MaxPackedSection bytes, whose text is far shorter; packing takes several times a text's
// length in memory. A game whose text runs past it is set aside (GameTooLongMessage) without
// being held whole: its bytes are handed on as they are read, up to the first chunk cut
// (find_chunk_cut.h) at or past this many bytes from its first byte, where the next game is
// looked for.
inline constexpr size_t MaxGameText = size_t(1) << 20;
inline const std::string GameTooLongMessage =
    "Game text longer than " + std::to_string(MaxGameText >> 20) + " MB";

struct AnyReadHooks {
  // Packed games in order, in written form (AppendPackedRecords), each record ending where Ends says;
  // false stops the pass. The callee may take Written's bytes.
  std::function<bool(std::string& Written, const std::vector<size_t>& Ends)> Games;
  // A game set aside: why, and its text as the input holds it; false stops the pass.
  std::function<bool(const GameRejectRec& Why, std::string_view Text)> Reject;
  // A game set aside as longer than MaxGameText, its text handed on in parts as it is read:
  // First with the first part, Last with the last. False stops the pass. When empty, the
  // parts are joined and handed to Reject.
  std::function<bool(const GameRejectRec& Why, std::string_view Part, bool First, bool Last)>
      RejectPart;
  // After each game or reject: the input's bytes taken so far; may be empty.
  std::function<void(uint64_t Bytes)> Progress;
  // Under rules that refuse: after each game's move text, the games read so far (a game
  // without one counted too, as PackHooks.GameRead counts them); may be empty.
  std::function<void(int32_t Games)> GameRead;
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
  // The first bytes to read game by game, without trying them as a chunk first.
  uint64_t OneByOne = 0;
  // Pause once the games read one by one are behind and the next chunk would be packed
  // whole, before the input's end: what was read and not taken is put back into In, so that
  // chunks can be cut from there on as from the input's start (AnyReadEnd.Paused).
  bool Pause = false;
  // When set and keeping the layout: the rule, found here from the first chunk when it is not
  // yet, and each game given what brings its bytes back (find_layout.h).
  PackLayoutRec* Layout = nullptr;
  // What happens where the line reader does not take a chunk as it stands. Under rules that
  // refuse, OneByOne, Pause and Layout are not used.
  ReadRules Rules = {};
  // Under rules that refuse, when set: the volume's games are written here, after what it
  // holds, as they are read (in room the caller may have made for them), instead of being
  // handed to Hooks.Games together when the reading ends.
  std::string* Volume = nullptr;
};

struct AnyReadEnd {
  // Done or ReadFailed; BytesRead counts the bytes read from In. Under rules that refuse also
  // Refused, MaxGamesReached and MoreInput as ReadPgnGames gives them, and Games the games
  // read (handed on to Games, which under those rules may hold none of a refused game).
  PassEnd Read;
  bool Stopped = false;  // a hook returned false
  bool Paused = false;   // stopped between games as AnyReadStart.Pause asks; Read is Done
  int64_t LineNo = 0;    // the lines taken, those before In's first position counted
  bool AtStart = true;   // nothing was taken: a byte-order mark is still to be skipped
};

// Reads In to its end.
AnyReadEnd ReadAnyPgn(TextFile& In, PackWorkRec& Work, const AnyReadStart& From,
                      const AnyReadHooks& Hooks);
