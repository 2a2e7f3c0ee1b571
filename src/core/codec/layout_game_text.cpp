/*
 * Rebuilds a game's text from its packed tag line and move line, in two stages. LayoutBaseText
 * decodes both lines and passes them to LayoutBaseTextOf, which reads the layout field from the
 * extra tags and writes the plain text C. LayOutGame then renders C by a rule and applies the
 * game's edits. The edits count bytes of the rendered text, so they fit only the rule they were
 * made against.
 */
#include "core/codec/layout_game_text.h"

#include <vector>

#include "core/codec/annotation_tag.h"
#include "core/codec/decode_regular_move_text.h"
#include "core/codec/decode_regular_tag_section.h"
#include "core/codec/decoded_main_line.h"
#include "core/codec/regular_decode_rec.h"
#include "core/codec/render_annotated_moves.h"
#include "core/codec/restore_game.h"
#include "core/codec/tag_pairs.h"

namespace {

// The extra tags' values joined into Data, when the section's Pairs end with them; empty
// otherwise.
void AnnotationData(const std::vector<TagPairRec>& Pairs, std::string& Data) {
  // Only the unbroken run of extra tags at the section's end counts; one followed by another tag
  // is left out. Their values are joined in order, so a field may begin in one tag and go on in
  // the next.
  size_t Extra = Pairs.size();
  while (Extra > 0 && Pairs[Extra - 1].Name == AnnotationTagName) --Extra;
  Data.clear();
  for (size_t P = Extra; P < Pairs.size(); ++P) Data += Pairs[P].Value;
}

}  // namespace

bool DecodeLayoutMoveLine(std::string_view MoveLine, std::string& Moves) {
  const std::string In(MoveLine);
  Moves.assign(RegularMoveTextRoom(In.size()), '\0');
  const uint32_t Len = DecodeRegularMoveText(In.empty() ? nullptr : In.c_str(), In.size(),
                                             BuiltInRegularDecoding(), Moves.data(), Moves.size());
  Moves.resize(Len);
  // A length of 0 means failure, except for an empty line, which has no moves to decode.
  return Len > 0 || In.empty();
}

bool LayoutBaseText(std::string_view TagLine, std::string_view MoveLine, std::string& C,
                    LayoutFieldRec& Field, const LayoutRuleRec* Current) {
  Field = LayoutFieldRec{};
  const RegularDecodeRec& Regular = BuiltInRegularDecoding();
  // Each thread's buffers serve game after game: only grown, never cleared.
  thread_local std::string TagIn, MoveIn, TagBuf, MoveBuf;
  TagIn.assign(TagLine);
  MoveIn.assign(MoveLine);
  if (TagBuf.size() < RegularTagSectionRoom(TagIn.size()))
    TagBuf.resize(RegularTagSectionRoom(TagIn.size()));
  const uint32_t TagLen =
      DecodeRegularTagSection(TagIn.c_str(), TagIn.size(), Regular, TagBuf.data(), TagBuf.size());
  // Unlike the move line, a tag line that decodes to nothing is refused even when it is empty.
  if (TagLen == 0) return false;
  // The buffer may still hold a longer game's bytes past TagLen, so the views are cut to the
  // decoded length.
  const std::string_view Tags(TagBuf.data(), TagLen);
  if (MoveBuf.size() < RegularMoveTextRoom(MoveIn.size()))
    MoveBuf.resize(RegularMoveTextRoom(MoveIn.size()));
  const uint32_t MoveLen =
      DecodeRegularMoveText(MoveIn.empty() ? nullptr : MoveIn.c_str(), MoveIn.size(), Regular,
                            MoveBuf.data(), MoveBuf.size());
  if (MoveLen == 0 && !MoveIn.empty()) return false;
  return LayoutBaseTextOf(Tags, std::string_view(MoveBuf.data(), MoveLen), C, Field, Current);
}

bool LayoutBaseTextOf(std::string_view Tags, std::string_view Moves, std::string& C,
                      LayoutFieldRec& Field, const LayoutRuleRec* Current) {
  Field = LayoutFieldRec{};
  C.clear();
  if (MayHoldAnnotationTag(Tags)) {
    // Each thread's buffers serve game after game.
    thread_local std::vector<TagPairRec> Pairs;
    thread_local std::string Data;
    FindTagPairsInto(Tags, Pairs);
    AnnotationData(Pairs, Data);
    size_t P = 0;
    // When the section turns out to have no extra tag, Data is empty and this succeeds with Field
    // left empty.
    if (!ReadLayoutField(Data, P, Field, Current)) return false;
    bool Damaged = false;
    return RestoreGame(Tags, Pairs, Moves, C, Damaged);
  }
  // As RestoreGame writes a game whose extra tag holds nothing but the layout field.
  size_t End = Tags.size();
  while (End > 0 && (Tags[End - 1] == '\r' || Tags[End - 1] == '\n' || Tags[End - 1] == ' ')) --End;
  // The section's own trailing line ends and blanks are dropped, so exactly one blank line follows
  // the last tag. An empty section leaves just the blank line.
  C.append(Tags, 0, End);
  if (End > 0) C += "\r\n";
  C += "\r\n";
  const size_t MovesAt = C.size();
  thread_local DecodedMainLineRec Line;  // each thread's, game after game
  ReadDecodedMainLine(Moves, Line);
  if (!RenderAnnotatedMoves(Line.Moves, Line.Result, GameAnnotations{}, C)) return false;
  // Nothing is added when no move text was written, so C then ends with the blank line.
  if (C.size() > MovesAt) C += "\r\n";
  return true;
}

bool LayOutGame(std::string_view C, const LayoutRuleRec& Rule,
                const std::vector<LayoutEditRec>& Edits, std::string& Out) {
  if (Edits.empty()) {
    RenderByRule(C, Rule, Out);
    return true;
  }
  // Edits need the whole rendered text to count in: Skip 10, Delete 1 keeps ten bytes and replaces
  // the eleventh. Without edits, the text goes straight to Out.
  thread_local std::string Rendered;  // kept from game to game
  Rendered.clear();
  RenderByRule(C, Rule, Rendered);
  return ApplyLayoutEdits(Rendered, Edits, Out);
}
