#include <cstring>
#include <memory>

#include "core/codec/annotation_tag.h"
#include "core/codec/decode_tag_line.h"
#include "core/codec/pack_move_line.h"
#include "core/dictionary/packed_format.h"
#include "core/packer/any_pgn_game.h"
#include "core/packer/any_pgn_messages.h"
#include "core/packer/game_buf_append.h"
#include "core/packer/pack_long_game.h"
#include "core/packer/pack_tag_section_text.h"
#include "core/packer/parse_pgn_game.h"
#include "core/packer/pgn_text_lines.h"

namespace {

constexpr size_t LongestMoveWord = PackedLineRec::Capacity - 1;

// An exact-size NUL-terminated copy; an empty text is stored as absent.
std::unique_ptr<char[]> StoredText(const std::string& Text) {
  if (Text.empty()) return nullptr;
  auto Copy = std::make_unique_for_overwrite<char[]>(Text.size() + 1);
  std::memcpy(Copy.get(), Text.data(), Text.size());
  Copy[Text.size()] = 0;
  return Copy;
}

// The move line: each word packed as the pack pass packs it. False for a word too long.
bool PackMoveWords(const std::vector<std::string_view>& Words, std::string& Out) {
  PackedLineRec Word;
  for (const std::string_view W : Words) {
    if (W.size() > LongestMoveWord) return false;
    Word.Len = 0;
    EmitMoveToken(W, Word);
    Out.append(Word.Ch, Word.Len);
  }
  return true;
}

// A game whose extra tag passes the section limit, in records of their own
// (codec/continuation_records.h); set aside when even its own tags leave no room.
bool PackLongGame(const ParsedGameRec& Game, int64_t FirstLine, const std::string& Moves,
                  GameRec& Out, GameRejectRec& Why) {
  PackedTagsRec Own;
  std::vector<std::string> Records;
  const std::string Value = AnnotationValue(Game.Notes);
  // A reader holds a game's annotations to bounds (annotation_tag.h) that only a game of
  // many records can pass: what it would refuse is not written.
  GameAnnotations Read;
  if (!ReadAnnotations(Value, Read) || !PackTagSectionText(Game.TagLines, Own, Why) ||
      !PackLongGameTags(Own, Value, Records)) {
    Why = {FirstLine, SectionTooLongMsg()};
    return false;
  }
  Out.TagLine = StoredText(Records[0]);
  Out.MoveLine = StoredText(Moves);
  Out.More = std::make_unique<std::vector<std::string>>(Records.begin() + 1, Records.end());
  return true;
}

}  // namespace

bool PackGameText(std::string_view Text, int64_t FirstLine, bool Strip, PackWorkRec& Work,
                  GameRec& Out, GameRejectRec& Why) {
  ParsedGameRec& Game = Work.Parsed;
  if (!ParsePgnGame(Text, FirstLine, Strip, Game, Why)) return false;
  // A game of neither tags nor anything its move text keeps would unpack to nothing.
  if (Game.TagLines.empty() && Game.MoveWords.empty() && !HasAnnotations(Game.Notes)) {
    Why = {FirstLine, NoMoveTextMsg};
    return false;
  }
  PackedTagsRec Tags;
  if (!PackTagSectionText(Game.TagLines, Tags, Why)) return false;
  Game.Notes.ExactTags = std::move(Tags.Exact);
  std::vector<std::string> Extra = AnnotationTagLines(Game.Notes);
  // The unpacker takes a shorter tag text for damage: the extra tag then makes it long enough.
  size_t TextLen = Tags.TextLen;
  for (const std::string& Line : Extra) TextLen += Line.size() + 1;
  if (TextLen < ShortestTagText) Extra = AnnotationTagLines(Game.Notes, true);
  if (Tags.PairsSpanLinesAt != 0 && !Extra.empty()) {
    Why = {Tags.PairsSpanLinesAt, TagPairsChangedMsg};
    return false;
  }
  if (!Extra.empty() && !Game.TagLines.empty() &&
      !CleanedLine(Game.TagLines.back().Text).ends_with(']')) {
    Why = {Game.TagLines.back().LineNo, LastTagLineOpenMsg};
    return false;
  }
  for (const std::string& Line : Extra) {
    if (!AppendPackedTagText(Line, Tags)) {
      Why = {FirstLine, LongWordMsg};
      return false;
    }
  }
  if (Tags.TextLen < ShortestTagText) {
    Why = {FirstLine, TagSectionTooShortMsg()};
    return false;
  }
  // The extra tag finds its game's tag values by their places among the pairs.
  if ((!Extra.empty() && !PairsSurviveLayOut(Tags.Text)) ||
      (Tags.PairsSpanLinesAt != 0 && !LinesStayTags(Tags.Text))) {
    Why = {FirstLine, TagPairsChangedMsg};
    return false;
  }
  std::string Moves;
  if (!PackMoveWords(Game.MoveWords, Moves)) {
    Why = {FirstLine, LongWordMsg};
    return false;
  }
  Out.More.reset();
  if (Tags.Packed.size() > size_t(MaxPackedSection) && Moves.size() <= size_t(MaxPackedSection))
    return PackLongGame(Game, FirstLine, Moves, Out, Why);
  if (Tags.Packed.size() > size_t(MaxPackedSection) || Moves.size() > size_t(MaxPackedSection)) {
    Why = {FirstLine, SectionTooLongMsg()};
    return false;
  }
  Out.TagLine = StoredText(Tags.Packed);
  Out.MoveLine = StoredText(Moves);
  return true;
}
