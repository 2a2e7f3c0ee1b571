#pragma once
// How a pass ended, as it reports it to the front end that started it. Nothing below the front
// ends prints, asks or exits: the menu turns an ending into its screen and exit code, the
// command line into a message and an exit code.
#include <cstdint>
#include <string>

enum class PassOutcome : uint8_t {
  Done,         // every game of the input was read and written
  Refused,      // pack: a line of the PGN input cannot be packed (Message, Line, LineNo)
  Damaged,      // unpack: the packed input is damaged or cut short (Message); the games before
                // the damage are whole in the output (WholeBytes)
  NotPacked,    // unpack: the first line is not the version line and the caller declined it
  ReadFailed,   // reading the input failed (SysError, IoLocation)
  WriteFailed,  // writing the output failed (SysError, IoLocation)
};

// What is wrong with a damaged packed input, for a front end that says it in words (the menu
// shows Message, its code, instead).
enum class DamageKind : uint8_t {
  None,
  Empty,         // nothing at all: not even the version line
  NoVersionLine,  // the first line is not whole and does not begin as the version line
  CutShort,      // the file ends inside a game or inside a line
  LongLine,      // no line end within the longest line a packed file holds
  BareLineFeed,  // a line ends in LF without its CR
  NulInLine,     // a packed line holds a NUL byte, which no packed line holds
  LfInLine,      // a packed line holds an LF byte, which no packed line holds
  TooManyGames,  // a volume holds more games than one volume can
  Undecodable,   // a game's lines do not decode to a game
  TooShort,      // a game's tag section decodes shorter than any tag section
  Internal,      // not the input's fault: Message says what
};

struct PassEnd {
  PassOutcome Outcome = PassOutcome::Done;
  std::string Message;       // Refused, Damaged: the text the menu's screens show
  std::string Line;          // Refused: the offending line as the menu's screen shows it
  std::string InputLine;     // Refused: the same line as the input holds it; raw (the front
                             // end escapes it)
  int32_t LineNo = 0;        // Refused: its number, counted from 1
  int SysError = 0;          // ReadFailed, WriteFailed: the system's error number
  int16_t IoLocation = 0;    // ReadFailed, WriteFailed: the menu's three-digit location code
  int32_t Games = 0;         // games read (pack) or written whole (unpack)
  int32_t GamesLeftOut = 0;  // unpack: whole games a query did not take
  bool MaxGamesReached = false;  // pack: reading stopped at MaxGames games
  bool MoreInput = false;        // pack: with MaxGamesReached, a game follows in the input
  uint64_t BytesRead = 0;        // of the input
  uint64_t WholeBytes = 0;       // unpack: of the output, up to the end of the last whole game
  // Damaged: what and where. Volume and game count from 1 (the game over every volume; 0
  // before the first game); Offset is the byte of the input, from 0, where the damaged line
  // begins, or the damaged byte itself.
  DamageKind Damage = DamageKind::None;
  int32_t DamagedVolume = 0;
  int32_t DamagedGame = 0;
  uint64_t DamageOffset = 0;

  explicit operator bool() const { return Outcome == PassOutcome::Done; }
};
