#include "core/codec/restore_game.h"

#include <vector>

#include "core/codec/annotation_tag.h"
#include "core/codec/decoded_main_line.h"
#include "core/codec/layout_field.h"
#include "core/codec/render_annotated_moves.h"
#include "core/codec/tag_pairs.h"

namespace {

bool IsLineEnd(char C) { return C == '\r' || C == '\n'; }

// An exact value goes back between its quotes: a line end in it would end its tag line.
bool FitsTagLine(std::string_view Value) {
  return Value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Appends the tag lines before the extra tags, with their exact values back in their places.
bool WriteTags(std::string_view Tags, const std::vector<TagPairRec>& Pairs, size_t Extra,
               const GameAnnotations& A, std::string& Out) {
  size_t From = 0;
  uint32_t Next = 0;  // ExactTags come in ascending Index
  for (const ExactTagValueRec& E : A.ExactTags) {
    if (E.Index < Next || E.Index >= Extra || !FitsTagLine(E.Value)) return false;
    Next = E.Index + 1;
    const std::string_view Old = Pairs[E.Index].Value;
    const size_t ValueAt = size_t(Old.data() - Tags.data());
    Out.append(Tags, From, ValueAt - From);
    Out += E.Value;
    From = ValueAt + Old.size();
  }
  size_t End = Pairs[Extra].Begin;
  while (End > From && (IsLineEnd(Tags[End - 1]) || Tags[End - 1] == ' ')) --End;
  Out.append(Tags, From, End - From);
  if (End > 0) Out += "\r\n";
  return true;
}

// The extra tags as the pack pass writes them: each pair a line of its own, and nothing but
// line ends after the last. Text around them that is no pair (passed over by FindTagPairs)
// would be lost if they were taken.
bool ExtraTagsStandAlone(std::string_view Tags, const std::vector<TagPairRec>& Pairs, size_t Extra) {
  for (size_t P = Extra; P < Pairs.size(); ++P) {
    const size_t Begin = Pairs[P].Begin;
    if (Begin > 0 && Tags[Begin - 1] != '\n') return false;
    size_t End = Pairs[P].End;
    while (End < Tags.size() && Tags[End] == '\r') ++End;
    if (End < Tags.size() && Tags[End] != '\n') return false;
  }
  return true;
}

}  // namespace

bool MayHoldAnnotationTag(std::string_view Tags) {
  while (!Tags.empty() && IsLineEnd(Tags.back())) Tags.remove_suffix(1);
  const size_t LineEnd = Tags.rfind('\n');
  return BeginsWithAnnotationTag(LineEnd == std::string_view::npos ? Tags : Tags.substr(LineEnd + 1));
}

bool BeginsWithAnnotationTag(std::string_view Last) {
  return Last.size() > AnnotationTagName.size() + 1 && Last[0] == '[' &&
         Last.substr(1, AnnotationTagName.size()) == AnnotationTagName &&
         Last[AnnotationTagName.size() + 1] == ' ';
}

bool RestoreGame(std::string_view Tags, std::string_view Moves, std::string& Out, bool& Damaged) {
  // Each thread's buffers serve game after game.
  thread_local std::vector<TagPairRec> Pairs;
  FindTagPairsInto(Tags, Pairs);
  return RestoreGame(Tags, Pairs, Moves, Out, Damaged);
}

bool RestoreGame(std::string_view Tags, const std::vector<TagPairRec>& Pairs,
                 std::string_view Moves, std::string& Out, bool& Damaged) {
  Damaged = false;
  // The extra tags are the section's last pairs.
  size_t Extra = Pairs.size();
  while (Extra > 0 && Pairs[Extra - 1].Name == AnnotationTagName) --Extra;
  if (Extra == Pairs.size() || !ExtraTagsStandAlone(Tags, Pairs, Extra)) return false;
  thread_local std::string Data, Game;
  Data.clear();
  for (size_t P = Extra; P < Pairs.size(); ++P) Data += Pairs[P].Value;
  GameAnnotations A;
  Game.clear();
  thread_local DecodedMainLineRec Line;  // each thread's, game after game
  ReadDecodedMainLine(Moves, Line);
  // A value that does not read is no tag of ours (a tag of that name in a file packed before
  // the tag existed): the game is written as any reader of the format writes it.
  // A layout field first (layout_field.h) is the writer's layout, no part of the game.
  std::string_view Value = Data;
  if (!SkipLayoutField(Value) || !ReadAnnotations(Value, A)) return false;
  if (!WriteTags(Tags, Pairs, Extra, A, Game)) {
    Damaged = true;
    return false;
  }
  Game += "\r\n";
  const size_t MovesAt = Game.size();
  if (!RenderAnnotatedMoves(Line.Moves, Line.Result, A, Game)) {
    Damaged = true;
    return false;
  }
  if (Game.size() > MovesAt) Game += "\r\n";
  Out.swap(Game);
  return true;
}
