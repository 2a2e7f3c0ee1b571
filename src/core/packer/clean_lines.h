#pragma once
// The lines of a section after its first, packed where the reader's buffer holds them. Most
// lines of a real file need none of the line reader's rare steps: no cleaning, no fill, no
// refusal. Such a line is found and checked in one look at its bytes, and packed without being
// copied into CurLine. The first line that needs more, or that ends the section, is left to
// the line reader (ReadPgnLine), which takes it as it takes every line: the run stops before it.
#include <cstddef>
#include <cstdint>

#include "core/codec/holds_reserved_byte.h"
#include "core/codec/tag_line_cache.h"
#include "core/packer/read_pgn_line.h"

// Bytes a line's look may read from its start: four 64-byte groups (the longest line and its
// end), the two bytes after the end, and a word's 8-byte block.
inline constexpr size_t CleanLineReach = 4 * 64 + 8;

// Where a run of clean lines ended: the reader's next byte, the section's packed length, the
// lines taken, their characters with a blank after each, and whether the last of them ended
// the move text with its result.
struct CleanLinesRec {
  size_t Pos = 0;
  size_t Len = 0;
  int32_t Lines = 0;
  size_t TextLen = 0;
  bool EndedByResult = false;
};

// Where the line whose end is at S[LineLen] (a CR or an LF) is followed by the next: past a
// CR and an LF together, in either order, which are one line end as the line reader has it.
// 0 when a Ctrl-Z follows: the file ends after the line, which the line reader marks.
inline size_t NextLineAt(const char* S, int LineLen) {
  size_t Next = size_t(LineLen) + 1;
  if (S[Next] == (S[LineLen] == PgnCr ? PgnLf : PgnCr)) ++Next;
  return S[Next] == PgnCtrlZ ? 0 : Next;
}

// Takes the lines from Pos on, in Buf[..End), as long as each is one that ReadPgnLine would
// take as it stands and whose packed form PackMoveLineInto would give without a refusal: ending
// in CR or LF (a pair counts once), not followed by a Ctrl-Z, of 255 bytes at most, all from 32
// to 127 and blank-clean, and packed within the section's limit. A line whose last word is the
// result is the last taken: it ends the move text. Each packed form goes at Section + Len,
// which has BufSize bytes. Only when no byte of the move alphabet is reserved
// (Reserved.MoveAlphabetFree); else no line is taken.
CleanLinesRec PackCleanMoveLines(const char* Buf, size_t Pos, size_t End, char* Section, size_t Len,
                                 size_t BufSize, const ReservedTableRec& Reserved);

// The same for the lines of a tag section after its first, up to the empty line or the line
// beginning a move text that ends it: each packed as PackTagLineCached does with Cache, or as
// PackTagLineInto does when Cache is null. Only when no printable byte is reserved
// (Reserved.PrintableFree); else no line is taken.
CleanLinesRec PackCleanTagLines(const char* Buf, size_t Pos, size_t End, char* Section, size_t Len,
                                size_t BufSize, TagLineCacheRec* Cache,
                                const ReservedTableRec& Reserved);
