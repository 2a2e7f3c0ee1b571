#pragma once
// Reading a file anywhere, for readers that need only some of it (an archive's tail, one
// volume's frame), without moving its position.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_status.h"

// Reads N bytes at Offset of the open descriptor Fd into Out; fails when the read failed or
// the file ended first (EIO).
FileResult ReadFileAt(int Fd, uint64_t Offset, size_t N, std::string& Out);
