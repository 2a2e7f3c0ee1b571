#pragma once
// The two sections of a game, read from the PGN input and packed into GameBuf. Each returns
// false, with End set, when a line is refused or a read fails.
#include "codec/ends_with_result.h"
#include "codec/pass_end.h"
#include "codec/work_rec.h"
#include "platform/text_file.h"

// CurLine holds the section's first line, a tag.
bool ReadTagSection(WorkRec& Work, TextFile& In, PassEnd& End);
// CurLine holds the first line of the move text.
bool ReadMoveSection(WorkRec& Work, TextFile& In, PassEnd& End);
