#pragma once
// The unpack pass over open files: a packed game file in, PGN out. The caller opens and closes
// the files and decides what to do with an output that ends early.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/codec/pass_end.h"
#include "core/codec/unpack_work_rec.h"
#include "platform/text_file.h"
#include "core/query/query_condition.h"

struct UnpackHooks {
  std::function<void(int32_t Games)> GameWritten;  // after each game written; may be empty
  // The first line is not the version line: true goes on as if it were. Empty: declined.
  std::function<bool()> AcceptOtherVersion;
  // False when the output goes on from games already written (the volumes before In's
  // position, unpacked elsewhere): it then gets no opening empty line of its own.
  bool OpeningLine = true;
  // Games are written in the layout their volume's games carry (layout_field.h) where they
  // carry one: the bytes that were packed. A volume whose first game sets a layout rule
  // gets no opening empty line.
  bool KeepLayout = false;
  // Only the games whose tags meet the filter are written; of any other the tag line alone
  // is decoded (the records of a game stored in several are decoded whole). Null: every game.
  const QueryFilter* Filter = nullptr;
  // Each game written is given here as the pass would write it, and what it leaves in Out is
  // written instead; the output then gets no opening empty line. Empty: games written as
  // they are. Called on the pass's thread.
  std::function<void(std::string_view Game, std::string& Out)> GameText = nullptr;
  // GameText keeps only the game's tag section, its tag lines and the empty line after
  // them: the pass may write that itself, for a game laid out by its volume's rule with no
  // exceptions, without laying out its moves.
  bool TagsOnly = false;
};

// Reads the packed file In (open for reading, at its start, read forward only: a pipe will do)
// and writes its games as PGN to Out (open for writing; a counting sink for tests and lists).
// The file is read a run of whole games at a time, each run's lines read and checked before
// its first game is written, and a game is written only once it decoded whole; the output
// opens with one empty line, however many volumes follow. Neither file is closed; Out is
// flushed.
//   Done          every game written; WholeBytes is the output's length.
//   NotPacked     the first line is not the version line and AcceptOtherVersion declined it
//                 (or is empty): nothing written.
//   Damaged       Damage is what is wrong, and where; ReadFailed the same for a read that
//                 failed, with SysError (FailedFile PackedInput).
//                 Out holds exactly WholeBytes bytes: the opening empty line and the Games
//                 games before the damage. WholeBytes is 0 (nothing written, nothing worth
//                 keeping) when the input failed before its first line was taken whole (an
//                 empty file, a first line cut short or unreadable); from the version line on
//                 it is at least 2, and the output is worth keeping.
//   WriteFailed   SysError (FailedFile PgnOutput); what Out holds is not to be kept.
// Games counts the games written whole, over every volume; GameWritten is called after each
// with that count. GamesLeftOut counts the games the filter did not take; damage is placed
// among all the games.
PassEnd UnpackGames(UnpackWorkRec& Work, TextFile& In, TextFile& Out, const UnpackHooks& Hooks);
