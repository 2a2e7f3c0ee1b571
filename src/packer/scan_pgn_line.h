#pragma once
// The search for a PGN line's end, and on the way for what its blanks would need cleaning.
#include <cstddef>

struct LineScanRec {
  size_t Stop;  // the first line end or Ctrl-Z, or the end of the scanned range
  bool Clean;   // the characters before Stop are blank-clean: CleanBlanks would change nothing
  bool Printable;  // every character before Stop lies from 32 to 127
};

// Scans Buf[From..To) for the first CR, LF or Ctrl-Z, and for what would need cleaning before
// it: a tab, two blanks in a row, a blank at either end; and whether a control or high byte
// lies before it, so that the line needs no test for reserved bytes when only those are
// reserved. The fastest routine this machine has.
LineScanRec ScanPgnLine(const char* Buf, size_t From, size_t To);

// The same, eight bytes at a time in portable code: the routine every machine has, and the
// one the vector routine is tested against.
LineScanRec ScanPgnLineBlocks(const char* Buf, size_t From, size_t To);

// The same, sixteen bytes at a time with SSE2; where the machine lacks it, ScanPgnLineBlocks.
LineScanRec ScanPgnLineWide(const char* Buf, size_t From, size_t To);
