/*
 * Joins a game split over several records, one record per call, keeping all state between calls in
 * the LongGameReadRec. A call settles held fillers first, then a game still awaiting
 * continuations, and last a possible first record. The final continuation passes the joined text
 * to RestoreGame.
 */
#include "core/codec/continuation_records.h"

#include <vector>

#include "core/codec/annotation_alphabet.h"
#include "core/codec/annotation_tag.h"
#include "core/codec/restore_game.h"
#include "core/codec/tag_pairs.h"
#include "core/dictionary/packed_format.h"

namespace {

bool IsBlankText(std::string_view Text) {
  return Text.find_first_not_of(" \r\n") == std::string_view::npos;
}

}  // namespace

RecordTake TakeRecord(LongGameReadRec& R, std::string_view Tags, std::string_view Moves,
                      std::string& Out) {
  // Nearly every record: a game of one record, with nothing held before it.
  if (R.Left == 0 && R.FillerCount == 0 && Tags.find(FirstRecordStart) == std::string_view::npos &&
      !Tags.starts_with(ContinuationPackedStart))
    return RecordTake::Plain;
  const std::vector<TagPairRec> Pairs = FindTagPairs(Tags);
  // Ends as the index of the first trailing extra tag, or Pairs.size() when there is none.
  size_t Extra = Pairs.size();
  while (Extra > 0 && Pairs[Extra - 1].Name == AnnotationTagName) --Extra;
  std::string Value;
  for (size_t P = Extra; P < Pairs.size(); ++P) Value += Pairs[P].Value;
  const bool Bare = Extra == 0 && Extra < Pairs.size() && IsBlankText(Moves);
  if (R.Left == 0 && Value == FillerValue && Bare) {
    R.Fillers.append(Tags);
    R.Fillers += "\r\n";
    ++R.FillerCount;
    ++R.NotGames;
    return RecordTake::Held;
  }
  // Something other than a filler follows, so the held ones count as games again; their text must
  // reach Flush before EndVolume clears it.
  if (R.FillerCount > 0) {
    R.Flush += R.Fillers;
    R.NotGames -= R.FillerCount;
    EndVolume(R);
  }
  if (R.Left > 0) {
    // Only the held game's next continuation may stand here.
    if (!Bare || Value.empty() || Value[0] != ContinuationMark) return RecordTake::Damaged;
    R.Value.append(Value, 1);
    ++R.NotGames;
    // With N = 2, the first continuation leaves 1 and is held; the second reaches 0 and restores.
    if (--R.Left > 0) return RecordTake::Held;
    R.Whole = R.Tags + "[" + std::string(AnnotationTagName) + " \"" + R.Value + "\"]";
    bool Damaged = false;
    const bool Ok = RestoreGame(R.Whole, R.Moves, Out, Damaged);
    // Must follow RestoreGame, which reads R.Moves, and precede the clear that would empty it.
    R.WholeMoves.swap(R.Moves);
    R.Tags.clear();
    R.Moves.clear();
    R.Value.clear();
    return Ok ? RecordTake::Restored : RecordTake::Damaged;
  }
  if (Extra == Pairs.size() || Value.empty()) return RecordTake::Plain;
  size_t P = 1;
  uint64_t N = 0;
  // Anything else is read as before: another program's tag, or a game of one record.
  if (Value[0] != FieldContinued || !ReadNumber(Value, P, N) || N == 0 || N >= MaxGames)
    return RecordTake::Plain;
  R.Left = N;
  R.Tags.assign(Tags.substr(0, Pairs[Extra].Begin));
  R.Moves.assign(Moves);
  R.Value.assign(Value, P);
  return RecordTake::Held;
}
