#pragma once
// The PGN reader: one line of the input at a time.
#include <cstdint>

#include "codec/work_rec.h"

// Message of the input-data error screen for a line the reader cannot hold.
inline constexpr char LineTooLongMsg[] = "line longer than 255 characters";
// Location code of a failed read of the PGN input.
inline constexpr int16_t PgnReadLocation = 120;

// Reads the next line of InFile into CurLine and counts it in LineNo. CR, LF, CR LF and LF CR
// each end a line; a Ctrl-Z ends the file. AtEof is set when nothing but a Ctrl-Z remains after
// the line. The line's blanks are then cleaned. A line longer than 255 characters ends the
// run on the input-data error screen, showing its first 255 characters.
void ReadPgnLine(WorkRec& Work);
