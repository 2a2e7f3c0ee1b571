#pragma once
// The unpack pass over open files: a packed game file in, PGN out. The caller opens and closes
// the files and decides what to do with an output that ends early.
#include <cstdint>
#include <functional>

#include "codec/pass_end.h"
#include "codec/work_rec.h"
#include "platform/text_file.h"

struct UnpackHooks {
  std::function<void(int32_t Games)> GameWritten;  // after each game written; may be empty
  // The first line is not the version line: true goes on as if it were. Empty: declined.
  std::function<bool()> AcceptOtherVersion;
};

// Reads the packed file In (open for reading, at its start, read forward only: a pipe will do)
// and writes its games as PGN to Out (open for writing; a counting sink for tests and lists).
// Done; NotPacked; Damaged (the games before the damage are written whole, WholeBytes bytes);
// ReadFailed; WriteFailed. Games counts the games written whole.
PassEnd UnpackGames(WorkRec& Work, TextFile& In, TextFile& Out, const UnpackHooks& Hooks);
