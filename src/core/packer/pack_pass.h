#pragma once
// The pack pass over open files: PGN games in, the packed game file out. The caller opens and
// closes the files and decides what a failure means for them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/codec/pass_end.h"
#include "core/codec/pack_work_rec.h"
#include "platform/text_file.h"

// Where a pass that only writes its games keeps them: each game's written form
// (AppendPackedGame) is appended to Text as soon as it is whole, and where it ends to Ends.
// No game costs a heap block of its own.
struct WrittenGames {
  std::string* Text = nullptr;
  std::vector<size_t>* Ends = nullptr;
};

struct PackHooks {
  // After each game's move text is read, with the number of games read by every call so far;
  // may be empty.
  std::function<void(int32_t Games)> GameRead;
  // When set, the games go here instead of into the game list, which GameCount still counts
  // but which holds no texts. After a failed call, what was added is of no use.
  WrittenGames Written = {};
};

// Reads games from In (open for reading, at its start) into the game list of Work (fresh from
// InitPackWorkRec), up to MaxGames games: one volume. Done: the input ended, or MaxGames were read
// (MaxGamesReached; MoreInput tells whether a further non-empty line follows). Refused: a line
// that cannot be packed (Refusal, Line, LineNo). ReadFailed: a read failed; with
// MaxGamesReached, while looking for a further line after MaxGames whole games.
// Called again with the same Work and In after MoreInput, it drops the games it holds and
// reads the next volume's, from the line the earlier call looked at; line numbers go on.
// Games counts the games of this call; BytesRead the input read by every call.
PassEnd ReadPgnGames(PackWorkRec& Work, TextFile& In, const PackHooks& Hooks);

// ReadPgnGames for a volume whose first games were packed elsewhere (chunks read apart) and
// written or moved into Work's game list: those stay, counted in GameCount, and reading goes
// on after them from In, which is at the input's start or at a line that begins a tag section.
// The caller sets LineNo to the lines before In's position and Reader.GamesBefore to the games
// of the earlier volumes. Games counts every game of the volume.
PassEnd ReadPgnGamesOn(PackWorkRec& Work, TextFile& In, const PackHooks& Hooks);

// Makes Work ready to read another input from its start: line numbers from 1, no game held,
// nothing kept from an earlier input for a next volume.
void RestartPgnReading(PackWorkRec& Work);

// Appends Rec as a packed file holds it: its tag line and its move line, each ended by CR LF.
void AppendPackedGame(std::string& Out, const GameRec& Rec);
// The same for a game of any number of records, and where each record ends to Ends.
void AppendPackedRecords(std::string& Out, const GameRec& Rec, std::vector<size_t>& Ends);
// Writes one volume to Out (open for writing): the version line, then Games, the written
// form of Count games one after the other (AppendPackedGame). Done or WriteFailed
// (SysError); Out is left open.
PassEnd WritePackedVolume(std::string_view Games, int32_t Count, TextFile& Out);
// WritePackedVolume of games whose written form is Pieces, one after the other.
PassEnd WritePackedVolume(const std::vector<std::string>& Pieces, int32_t Count, TextFile& Out);
// Writes Games, the written form of further games of the volume last begun on Out by
// WritePackedVolume. Done or WriteFailed (SysError), as WritePackedVolume ends.
PassEnd WritePackedVolumeMore(std::string_view Games, TextFile& Out);
// WritePackedVolume of the games of a game list.
PassEnd WritePackedGames(const GameListRec& Work, TextFile& Out);
