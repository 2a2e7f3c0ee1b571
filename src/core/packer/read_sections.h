#pragma once
// The two sections of a game, read from the PGN input and packed into GameBuf. Each returns
// false, with End set, when a line is refused or a read fails.
#include "core/codec/ends_with_result.h"
#include "core/codec/pass_end.h"
#include "core/codec/pack_work_rec.h"
#include "platform/text_file.h"

// CurLine holds the section's first line, a tag. It returns with CurLine holding the line
// that ended the section (empty, or beginning the move text), or the file's last line.
bool ReadTagSection(PackWorkRec& Work, TextFile& In, PassEnd& End);
// CurLine holds the first line of the move text. Lines that the runs of clean lines take do
// not pass through CurLine: after the section it holds no line the caller may use.
bool ReadMoveSection(PackWorkRec& Work, TextFile& In, PassEnd& End);
