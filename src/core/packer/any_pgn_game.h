#pragma once
// The command line's reader of PGN as real files write it: games of any line length, with
// comments, variations, glyphs, "*", set-up positions and names in any bytes. It finds each
// game's text in the input, then packs that text on its own: a game either packs (with the
// extra tag of annotation_tag.h when it needs one) or is set aside with a reason, and the
// next game goes on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/codec/pack_work_rec.h"

enum class GameScan {
  Game,      // Game holds the next game's text
  NeedMore,  // the text from Pos on ends inside a game: call again with more input
  End,       // nothing but blanks, empty lines and escape lines from Pos to the end
};

// One game's place in the input.
struct GameTextRec {
  size_t Begin = 0;        // its first byte (a "[", or the move text's first byte)
  size_t End = 0;          // one past its last line's line end
  int64_t FirstLine = 0;   // the line number of its first line, from 1
};

// Where a scan of one input stands between calls.
struct GameScanRec {
  size_t Pos = 0;       // the next byte to look at
  int64_t LineNo = 0;   // the lines before Pos
  bool AtStart = true;  // Pos is the input's first byte: a byte-order mark there is skipped
};

// Finds the next game in Data from Scan.Pos; AtEnd: Data runs to the input's end. On Game,
// Scan moves past it. Line ends are LF, CR LF, LF CR or CR; a Ctrl-Z is a blank.
GameScan NextGameText(std::string_view Data, bool AtEnd, GameScanRec& Scan, GameTextRec& Game);

// Why a game was set aside: the line (numbered in its input) and the reason.
struct GameRejectRec {
  int64_t LineNo = 0;
  std::string Reason;
};

// Packs the game Text (from NextGameText; FirstLine its first line's number) into Out: its
// tag line and move line as the pack pass writes them, the extra tag added when the game
// needs it. Strip: comments, variations and glyphs are dropped instead of kept. The game is
// taken apart into Work.Parsed. False, with Why set, when the game cannot be packed; Out is
// then unspecified.
bool PackGameText(std::string_view Text, int64_t FirstLine, bool Strip, PackWorkRec& Work,
                  GameRec& Out, GameRejectRec& Why);
