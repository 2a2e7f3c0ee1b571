#pragma once
// The PGN reader: one line of the input at a time.
#include <cstdint>

#include "codec/pass_end.h"
#include "codec/work_rec.h"
#include "platform/text_file.h"

// Message of a line the reader cannot hold.
inline constexpr char LineTooLongMsg[] = "line longer than 255 characters";
// Location code of a failed read of the PGN input.
inline constexpr int16_t PgnReadLocation = 120;

// Reads the next line of In into CurLine and counts it in LineNo. CR, LF, CR LF and LF CR
// each end a line; a Ctrl-Z ends the file. AtEof is set when nothing but a Ctrl-Z remains after
// the line. The line's blanks are then cleaned. False, with End set, for a line longer than
// 255 characters (Refused, showing its first 255 characters) or a failed read (ReadFailed).
bool ReadPgnLine(WorkRec& Work, TextFile& In, PassEnd& End);

// Sets End to the refusal of Line, number LineNo, with Msg; returns false for the caller to
// pass on.
bool Refuse(PassEnd& End, std::string_view Msg, std::string_view Line, int32_t LineNo);
