#pragma once
// The pack pass over open files: PGN games in, the packed game file out. The caller opens and
// closes the files and decides what a failure means for them.
#include <cstdint>
#include <functional>

#include "codec/pass_end.h"
#include "codec/work_rec.h"
#include "platform/text_file.h"

struct PackHooks {
  std::function<void(int32_t Games)> GameRead;  // after each game read; may be empty
};

// Reads games from In (open for reading, at its start) into Work's game list, up to MaxGames
// games. Done: the input ended, or MaxGames were read (MaxGamesReached; MoreInput tells whether
// a further game follows). Refused: a line that cannot be packed; ReadFailed.
PassEnd ReadPgnGames(WorkRec& Work, TextFile& In, const PackHooks& Hooks);

// Writes the version line and the games of Work's game list to Out (open for writing).
// Done or WriteFailed; Out is left open.
PassEnd WritePackedGames(const WorkRec& Work, TextFile& Out);
