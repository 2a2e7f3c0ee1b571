#pragma once
// A stretch of a file read as a file of its own: one volume's frames of an archive, or the
// stretch of PGN one task of a cluster packs. Only its bytes are read, wherever they lie.
#include <cstdint>

#include "platform/text_file.h"

// From now on F (open for reading) reads its file's Length bytes from Offset on, and then
// ends. A stretch that runs past the file's end is a failed read (EIO) where the file ends.
void ReadFileSpan(TextFile& F, uint64_t Offset, uint64_t Length);
