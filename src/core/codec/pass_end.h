#pragma once
// How a pass ended, as it reports it to the front end that started it. Nothing below the front
// ends prints, asks or exits: the menu turns an ending into its screen and exit code, the
// command line into a message and an exit code.
#include <cstdint>
#include <string>

enum class PassOutcome : uint8_t {
  Done,         // every game of the input was read and written
  Refused,      // pack: a line of the PGN input cannot be packed (Refusal, Line, LineNo)
  Damaged,      // unpack: the packed input is damaged or cut short (Damage); the games before
                // the damage are whole in the output (WholeBytes)
  NotPacked,    // unpack: the first line is not the version line and the caller declined it
  ReadFailed,   // reading the input failed (SysError, FailedFile)
  WriteFailed,  // writing the output failed (SysError, FailedFile)
};

// Why the pack pass refused a line of its input. Limit is the limit a reason names.
enum class RefusalKind : uint8_t {
  None,
  LineTooLong,         // longer than Limit characters; Line holds its first Limit
  TextAfterCtrlZ,      // text after the Ctrl-Z that ends the input
  NoMoveText,          // a game's move section begins with a line that begins no move text
  NoResultAtEnd,       // the input ends inside a move text, on a line without a result
  UnknownCharacter,    // a move line holds a byte no move text holds (LineAtStop)
  ResultInside,        // a result before the end of the move text
  SectionTooLong,      // a packed section would pass Limit bytes
  NoTagLine,           // a tag section begins with a line that is no tag line
  TagsAtEnd,           // the input ends on a tag section's first line
  InvalidTagCharacter,  // a tag line holds a byte no tag line holds
  TagSectionTooShort,  // a tag section shorter than Limit characters; Line is its first line
  MoveTextBeforeTags,  // a move text before the first tag section
  SecondMoveText,      // a second move text after one tag section
};

// What is wrong with a damaged packed input.
enum class DamageKind : uint8_t {
  None,
  Empty,          // nothing at all: not even the version line
  NoVersionLine,  // the first line ends badly (too long, or by LF alone) and does not begin
                  // as the version line
  UnendedNoVersionLine,  // the file ends inside its first line, which does not begin as the
                         // version line
  CutShort,       // the file ends inside a game or inside a line
  LongLine,       // no line end within the longest line a packed file holds
  BareLineFeed,   // a line ends in LF without its CR
  NulInLine,      // a packed line holds a NUL byte, which no packed line holds
  LfInLine,       // a packed line holds an LF byte, which no packed line holds
  TooManyGames,   // a volume holds more games than one volume can
  Undecodable,    // a game's lines do not decode to a game
  TooShort,       // a game's tag section decodes shorter than any tag section
  TableCodePastPage,  // not the input's fault: a dictionary's code passes its page
  TableCodeOutOfOrder,  // not the input's fault: a dictionary's codes leave a gap
};

// The file whose read or write failed: the input or output of the pass, by what it holds.
enum class PassFile : uint8_t { None, PgnInput, PackedInput, PgnOutput, PackedOutput };

struct PassEnd {
  PassOutcome Outcome = PassOutcome::Done;
  RefusalKind Refusal = RefusalKind::None;  // Refused: why
  std::string Line;          // Refused: the line as the reader took it (its blanks cleaned; a
                             // move line's numbers stripped for ResultInside and
                             // SectionTooLong); for UnknownCharacter as the input holds it.
                             // Raw: the front end escapes it
  std::string LineAtStop;    // UnknownCharacter: the line as the reader held it at the unknown
                             // byte, its blanks cleaned and the move numbers before it blanked
  int32_t LineNo = 0;        // Refused: its number, counted from 1
  int32_t Limit = 0;         // Refused: the limit the reason names, where it names one
  int SysError = 0;          // ReadFailed, WriteFailed: the system's error number
  PassFile FailedFile = PassFile::None;  // ReadFailed, WriteFailed: the file that failed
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
