#pragma once
// A game whose extra tag does not fit one record (a tag line and a move line within the
// section limit) is stored as a first record and continuation records: the first holds the
// game's tags, its move line and the start of the extra tag's value, after the field "K" and
// the number of continuation records; each continuation record holds only extra tags whose
// value is "J" and the value's next piece, and an empty move line. Records of the extra tag
// alone, of value "J0", and an empty move line that end a volume are fillers: the volume had
// no room for the next game's records. The format is in docs/formats.md, "Continuation records".
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr char FieldContinued = 'K';
inline constexpr char ContinuationMark = 'J';
// A filler's tag line, and how a continuation record's or filler's packed tag line begins:
// neither the tag's name nor a value that begins with "J" is a word of the tag dictionary.
inline constexpr std::string_view FillerTagLine = "[Vz \"J0\"]";
inline constexpr std::string_view FillerValue = "J0";
inline constexpr std::string_view ContinuationPackedStart = "[Vz \"J";
// How a first record's extra tag begins, in its packed and decoded text alike.
inline constexpr std::string_view FirstRecordStart = "[Vz \"K";

// True when Written, the written form of records, begins with a continuation record or a
// filler: a record that is no game of its own.
inline bool BeginsContinuationRecord(std::string_view Written) {
  return Written.starts_with(ContinuationPackedStart);
}

// The reader's side, over a pass's records in order.
struct LongGameReadRec {
  uint64_t Left = 0;       // continuation records still to come for the held game
  std::string Tags;        // the held first record's decoded tag text, its extra tags cut off
  std::string Moves;       // its decoded move text
  std::string Value;       // the extra tag's value so far, "K" and its number taken off
  // The last game restored, as one section: its tags with one extra tag of the whole value,
  // and its move text.
  std::string Whole;
  std::string WholeMoves;
  int64_t NotGames = 0;    // records read that were no game: continuations and fillers
  // Records that are fillers if nothing but fillers follows them in their volume: their text
  // as a reader of single records writes it, and how many. When another record follows, they
  // were games after all and move to Flush, to be written before it.
  std::string Fillers;
  int64_t FillerCount = 0;
  std::string Flush;
};

// A packed tag line that may be a first record, a continuation record or a filler.
inline bool MayBeLongGameRecord(std::string_view TagLine) {
  return TagLine.starts_with(ContinuationPackedStart) ||
         TagLine.find(FirstRecordStart) != std::string_view::npos;
}

// At a volume's end: the records held as fillers are fillers.
inline void EndVolume(LongGameReadRec& R) {
  R.Fillers.clear();
  R.FillerCount = 0;
}

enum class RecordTake {
  Plain,     // not a record of a long game: the caller goes on as before
  Held,      // taken; nothing to write yet (a first record, a continuation, a filler)
  Restored,  // the last continuation: Out holds the whole game, as RestoreGame writes it
  Damaged,   // a record out of its place, or a value that does not read
};

// Takes one record's decoded tag text (CR LF lines, no line end after the last) and move text.
// Only a record whose section ends with extra tags can be Held or Restored; any record while
// a game is held and is not its continuation is Damaged. The caller writes R.Flush, when it
// is not empty, before anything else of this record.
RecordTake TakeRecord(LongGameReadRec& R, std::string_view Tags, std::string_view Moves,
                      std::string& Out);
