#pragma once
// The status of the last file operation, kept by the file routines of every platform file
// and read once through IoResult (text_file.h).

// Records the outcome of a file operation: a failure keeps errno (EIO when none), unless an
// earlier failure is still unread.
void NoteFileStatus(bool Ok);
