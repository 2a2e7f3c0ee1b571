#pragma once
// Loads a packed game file into the game list, one volume at a time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/codec/pass_end.h"
#include "core/codec/regular_decode_rec.h"
#include "platform/text_file.h"

// How a load ended. Games 1 to GameCount are whole (both lines stored) either way. Kind is
// None when the whole file loaded, else the damage that ends the run; a read that failed ends
// it too, with ReadError its error number (Failed tells either); PastVersionLine tells whether the games
// before the damage are worth writing (the file began as a packed file). Declined: the first
// line was not the version line and it was not accepted; nothing more was read. MoreVolumes:
// the volume ended at a version line where a tag line was expected, and another follows.
// MoreGames: the load paused after a whole game, its lines holding Room bytes or more, and
// the volume goes on. With damage: DamagedGame is the volume's game (from 1) whose line it is
// in, and DamageOffset its byte in the input (damage_offset in pass_end.h).
// The writer ends every file with CR LF and writes a move line after every tag line, so a
// file that ends otherwise was cut short (CutShort).
struct LoadOutcome {
  DamageKind Kind = DamageKind::None;
  int32_t DamagedGame = 0;
  uint64_t DamageOffset = 0;
  int ReadError = 0;
  bool PastVersionLine = false;
  bool Declined = false;
  bool MoreVolumes = false;
  bool MoreGames = false;
  bool Failed() const { return Kind != DamageKind::None || ReadError != 0; }
};

// The lines of the volume loaded, every one NUL-terminated in one block that grows as needed
// and is kept from volume to volume: a game costs no heap block of its own. The loader writes
// through raw pointers into room it made beforehand, so a line costs one copy and no checks.
// Every line is padded: LineSlack bytes of the block follow its NUL.
struct LoadedLinesRec {
  static constexpr uint32_t NoLine = UINT32_MAX;  // an empty line, held as absent
  struct LineRef {
    uint32_t Start;  // into Bytes, or NoLine
    uint32_t Len;    // without the NUL
  };
  std::unique_ptr<char[]> Bytes;
  size_t Cap = 0;   // bytes Bytes holds room for
  size_t Used = 0;  // bytes of Bytes written
  // Room for every line of a volume, made once: game g's tag line at [2g - 2], its move line
  // at [2g - 1].
  std::unique_ptr<LineRef[]> Refs;
  size_t LineCount = 0;
  int16_t GameCount = 0;    // the games held
  int32_t GamesBefore = 0;  // the volume's games loaded before those held
  int32_t LineNo = 0;       // the lines read, the version lines included
  uint64_t FirstOffset = 0;  // where the first line held begins in the input
};

// Where game G's (1 to the games held) tag line begins in the input.
uint64_t GameOffset(const LoadedLinesRec& L, int G);

// No pause: the whole volume is loaded at once.
inline constexpr size_t WholeVolume = SIZE_MAX;

// Game G's (1 to GameCount) lines: their text, or null when empty.
inline const char* LineAt(const LoadedLinesRec& L, size_t I) {
  const uint32_t Start = L.Refs[I].Start;
  return Start == LoadedLinesRec::NoLine ? nullptr : L.Bytes.get() + Start;
}
inline const char* TagLineOf(const LoadedLinesRec& L, int G) { return LineAt(L, size_t(2 * G - 2)); }
inline const char* MoveLineOf(const LoadedLinesRec& L, int G) { return LineAt(L, size_t(2 * G - 1)); }
inline size_t TagLineLenOf(const LoadedLinesRec& L, int G) { return L.Refs[size_t(2 * G - 2)].Len; }
inline size_t MoveLineLenOf(const LoadedLinesRec& L, int G) { return L.Refs[size_t(2 * G - 1)].Len; }

// Reads the first volume of the open file In (it is left open) into Lines, forward to the
// file's end or the next version line; GameCount counts its games, LineNo the lines read
// so far. When the first line is not the version line, asks AcceptOtherVersion (empty:
// declined). With a Room, the load pauses once the lines held reach it (MoreGames), so that a
// pass holds a run of games at a time instead of a volume.
LoadOutcome LoadPackedFile(LoadedLinesRec& Lines, TextFile& In,
                           const std::function<bool()>& AcceptOtherVersion,
                           size_t Room = WholeVolume);
// After MoreVolumes: drops the games held and reads the next volume in their place.
LoadOutcome LoadNextVolume(LoadedLinesRec& Lines, TextFile& In, size_t Room = WholeVolume);
// After MoreGames: drops the games held and reads the volume's next games in their place;
// GameCount counts the games held.
LoadOutcome LoadMoreGames(LoadedLinesRec& Lines, TextFile& In, size_t Room);
