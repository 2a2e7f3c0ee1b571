#include "core/packer/pack_tag_section_text.h"

#include <algorithm>

#include "core/codec/annotation_tag.h"
#include "core/codec/decode_tag_line.h"
#include "core/codec/pack_tag_line.h"
#include "core/codec/tag_pairs.h"
#include "core/packer/any_pgn_messages.h"
#include "core/packer/pgn_text_lines.h"
#include "core/packer/tag_value_stand_in.h"

namespace {

// The longest word that packs whole: the packed form of a line holds a word and its space.
constexpr size_t LongestWord = PackedLineRec::Capacity - 1;
static_assert(LongestWord == 255, "LongWordMsg names this length");

// Printable ASCII, as a tag line may hold it literally; a tab is cleaned to a blank.
bool IsPlainText(std::string_view Text) {
  for (const char C : Text) {
    const uint8_t B = uint8_t(C);
    if (B != '\t' && (B < 32 || B > 127)) return false;
  }
  return true;
}

// Raw with each tag value in its stand-in; false when text outside the pairs is not plain.
bool WithStandIns(std::string_view Raw, const std::vector<TagPairRec>& Pairs, std::string& Out) {
  size_t From = 0;
  for (const TagPairRec& P : Pairs) {
    const size_t ValueBegin = size_t(P.Value.data() - Raw.data());
    const std::string_view Before = Raw.substr(From, ValueBegin - From);
    if (!IsPlainText(Before)) return false;
    Out += Before;
    Out += TagValueStandIn(P.Value);
    From = ValueBegin + P.Value.size();
  }
  if (!IsPlainText(Raw.substr(From))) return false;
  Out += Raw.substr(From);
  return true;
}

}  // namespace

bool AppendPackedTagText(std::string_view Line, PackedTagsRec& Out) {
  PackedLineRec Word;
  for (size_t Start = 0; Start < Line.size();) {
    size_t End = Line.find(' ', Start);
    if (End == std::string_view::npos) End = Line.size();
    if (End - Start > LongestWord) return false;
    if (End > Start) {
      Word.Len = 0;
      EmitTagToken(Line.substr(Start, End - Start), Word);
      Out.Packed.append(Word.Ch, Word.Len);
    }
    Start = End + 1;
  }
  Out.TextLen += Line.size() + 1;
  (Out.Text += Line) += ' ';
  return true;
}

namespace {
// Text in the lines the unpacker lays it out in; empty when that fails.
std::string LaidOut(std::string_view Text) {
  std::string Lines(2 * Text.size() + 8, '\0');  // a line end for each blank at most
  Lines.resize(LayOutTagLines(Text.data(), Text.size(), Lines.data(), Lines.size()));
  return Lines;
}
}  // namespace

bool LinesStayTags(std::string_view Text) {
  const std::string Lines = LaidOut(Text);
  if (Lines.empty()) return false;
  for (size_t From = 0; From < Lines.size();) {
    const size_t End = std::min(Lines.find("\r\n", From), Lines.size());
    if (MovesInTagLine(std::string_view(Lines).substr(From, End - From)) != std::string::npos)
      return false;
    From = End + 2;
  }
  return true;
}

bool PairsSurviveLayOut(std::string_view Text) {
  const std::string Lines = LaidOut(Text);
  if (Lines.empty()) return false;
  const std::vector<TagPairRec> Before = FindTagPairs(Text);
  const std::vector<TagPairRec> After = FindTagPairs(Lines);
  if (Before.size() != After.size()) return false;
  for (size_t K = 0; K < Before.size(); ++K) {
    if (Before[K].Name != After[K].Name || Before[K].Value != After[K].Value) return false;
  }
  return true;
}

bool PackTagSectionText(const std::vector<TagTextLineRec>& Lines, PackedTagsRec& Out,
                        GameRejectRec& Why) {
  uint32_t Index = 0;
  std::string Raw, Line;  // kept from line to line
  // The section's text and packed words in one block each: the packed form is never longer.
  size_t Room = 0;
  for (const TagTextLineRec& L : Lines) Room += L.Text.size() + 1;
  Out.Text.reserve(Out.Text.size() + Room);
  Out.Packed.reserve(Out.Packed.size() + Room);
  for (const TagTextLineRec& L : Lines) {
    const std::vector<TagPairRec> Pairs = FindTagPairs(L.Text);
    Raw.clear();
    if (!WithStandIns(L.Text, Pairs, Raw)) {
      Why = {L.LineNo, NotATagLineMsg};
      return false;
    }
    CleanLineInto(Raw, Line);
    const std::vector<TagPairRec> Seen = FindTagPairs(Line);
    if (Seen.size() != Pairs.size()) {
      Why = {L.LineNo, TagPairsChangedMsg};
      return false;
    }
    for (size_t K = 0; K < Pairs.size(); ++K, ++Index) {
      if (Pairs[K].Name == AnnotationTagName) {
        Why = {L.LineNo, VzTagTakenMsg};
        return false;
      }
      if (Seen[K].Name != Pairs[K].Name) {
        Why = {L.LineNo, TagPairsChangedMsg};
        return false;
      }
      // A NUL would not come back: the unpacker puts no NUL into a tag line.
      if (Pairs[K].Value.find('\0') != std::string_view::npos) {
        Why = {L.LineNo, NulInTagValueMsg};
        return false;
      }
      if (Seen[K].Value != Pairs[K].Value) Out.Exact.push_back({Index, std::string(Pairs[K].Value)});
    }
    if (!AppendPackedTagText(Line, Out)) {
      Why = {L.LineNo, LongWordMsg};
      return false;
    }
  }
  // Pairs are found over the whole section when it is read back: one that begins on one line
  // and ends on the next would shift the places of exact values and hide the extra tag.
  const std::vector<TagPairRec> Whole = FindTagPairs(Out.Text);
  if (Whole.size() != Index) {
    Out.PairsSpanLinesAt = Lines.front().LineNo;
    for (const TagPairRec& P : Whole) {
      if (P.Name == AnnotationTagName) {
        Why = {Lines.front().LineNo, VzTagTakenMsg};
        return false;
      }
    }
  }
  return true;
}
