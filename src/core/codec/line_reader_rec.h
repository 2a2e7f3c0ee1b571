#pragma once
// Where the pack pass's line reader stands: the line read last and the reader's place.
#include <cstdint>
#include <string_view>

#include "core/textutil/short_str.h"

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

struct LineReaderRec {
  int32_t LineNo = 0;
  ShortStr<255> CurLine;
  std::string_view RawLine;  // CurLine as the input holds it, until the next line is read
  bool CurLinePrintable = false;  // every byte of CurLine lies from 32 to 127
  // Every line through the line reader, none packed where it lies: the tests' oracle of the
  // runs of clean lines (PackCleanMoveLines, PackCleanTagLines).
  bool PlainLines = false;
  bool AtEof = false;
  PgnReadRec Reader;
};
