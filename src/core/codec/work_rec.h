#pragma once
// The working record of one run and the stored games.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/codec/tag_line_cache.h"
#include "core/dictionary/move_table.h"
#include "core/dictionary/packed_format.h"
#include "core/dictionary/tag_table.h"
#include "core/dictionary/token_code.h"
#include "core/textutil/short_str.h"

// One stored game: its two packed sections, NUL-terminated; null when empty (an absent text
// reads and writes as an empty line).
struct GameRec {
  std::unique_ptr<char[]> TagLine;
  std::unique_ptr<char[]> MoveLine;
  // A game stored in more than one record (continuation_records.h): the packed tag lines of
  // its continuation records, each followed by an empty move line. Null for nearly every game.
  std::unique_ptr<std::vector<std::string>> More;
};

// The packed form of one input line. A 255-character line none of whose words is in a
// dictionary packs to 256 bytes (each word gains its trailing space), one more than a short
// text holds, so it has a counted buffer of its own.
struct PackedLineRec {
  static constexpr int Capacity = 256;
  uint16_t Len = 0;
  char Ch[Capacity] = {};
};

// The room the packers need from where a line's packed form begins: the form holds at most the
// line and one blank, and words are written in whole 8-byte pieces, up to 8 bytes past it.
constexpr size_t PackedLineRoom(int LineLen) { return size_t(LineLen) + 16; }

// Where the PGN reader stands between its calls, each of which reads the games of one volume.
struct PgnReadRec {
  bool LinePending = false;  // CurLine holds the next line, read and counted but not taken
  bool HasMoveText = false;  // the game read last has its move text
  int32_t GamesBefore = 0;   // games taken by the earlier calls
  // A line's blanks were cleaned, or a move text begins with Black ("1..."): the command
  // line's reader, which keeps such input exactly, packs it otherwise.
  bool Reshaped = false;
  // The move text read last ended with its result, as the last word of its last line once
  // the move numbers are gone.
  bool MovesEndedByResult = false;
  bool EndedAtCtrlZ = false;  // AtEof was set by a Ctrl-Z, not by the input's end
};

// Worker threads each keep one, side by side in a vector, and write theirs on every line: on a
// cache line of its own, no record shares a line with its neighbour's busiest fields.
inline constexpr size_t WorkRecAlignment = 64;

struct alignas(WorkRecAlignment) WorkRec {
  int32_t LineNo = 0;
  ShortStr<255> CurLine;
  std::string_view RawLine;  // CurLine as the input holds it, until the next line is read
  bool CurLinePrintable = false;  // every byte of CurLine lies from 32 to 127
  // Every line through the line reader, none packed where it lies: the tests' oracle of the
  // runs of clean lines (PackCleanMoveLines, PackCleanTagLines).
  bool PlainLines = false;
  std::unique_ptr<TagLineCacheRec> TagLines;  // made once a few tag sections are packed
  int32_t TagSectionsPacked = 0;
  ShortStr<63> TokenTemplate;
  std::unique_ptr<char[]> GameBuf;  // BufSize bytes, a NUL-terminated text
  size_t GameBufLen = 0;  // the length of the section the pack pass read last into GameBuf
  std::unique_ptr<char[]> OutBuf;   // BufSize bytes, a NUL-terminated text
  uint32_t BufSize = 0;  // 5000; an unpack pass widens both buffers to its worst case
  ByteSet MoveReservedBytes;
  ByteSet TagReservedBytes;
  ByteSet MoveCodeBytes;
  ByteSet TagCodeBytes;
  bool AtEof = false;
  PgnReadRec Reader;
  std::unique_ptr<std::unique_ptr<GameRec>[]> GameList;  // MaxGames slots; game i at [i - 1]
  int16_t GameCount = 0;
  std::unique_ptr<MoveEntry[]> MoveDecodeTable;  // DecodeTableRows rows; row k at [k - 1]
  std::unique_ptr<TagEntry[]> TagDecodeTable;    // DecodeTableRows rows; row k at [k - 1]
};

// Completes a fresh WorkRec: the token template, both buffers, the reserved-byte sets
// computed from the dictionaries, the game list.
void InitWorkRec(WorkRec& Work);

// Game G (1 to GameCount).
inline GameRec& Game(WorkRec& Work, int G) { return *Work.GameList[G - 1]; }

// Releases every stored game, also one begun after the last counted, and counts none: the
// list is ready for the next volume. Games are stored from the list's start, so the slots past
// the one after the last counted are empty.
inline void ClearGames(WorkRec& Work) {
  const int Held = Work.GameCount < MaxGames ? Work.GameCount + 1 : MaxGames;
  for (int G = 0; G < Held; ++G) Work.GameList[G].reset();
  Work.GameCount = 0;
}
