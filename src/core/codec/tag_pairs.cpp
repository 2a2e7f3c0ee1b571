/*
 * Collects the [Name "value"] pairs of a text, going from bracket to bracket; names and values are
 * views into that text, which must outlive them.
 */
#include "core/codec/tag_pairs.h"

namespace {

bool IsNameByte(char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_';
}

bool IsBlank(char C) { return C == ' ' || C == '\t'; }

// The pair that begins at Text[P], a "[", or false.
bool ReadPair(std::string_view Text, size_t P, TagPairRec& Pair) {
  size_t I = P + 1;
  const size_t NameStart = I;
  while (I < Text.size() && IsNameByte(Text[I])) ++I;
  if (I == NameStart) return false;
  const size_t NameEnd = I;
  while (I < Text.size() && IsBlank(Text[I])) ++I;
  if (I >= Text.size() || Text[I] != '"') return false;
  const size_t ValueStart = ++I;
  while (I < Text.size() && Text[I] != '"') I += Text[I] == '\\' ? 2 : 1;
  if (I >= Text.size()) return false;
  const size_t ValueEnd = I++;
  while (I < Text.size() && IsBlank(Text[I])) ++I;
  if (I >= Text.size() || Text[I] != ']') return false;
  Pair = TagPairRec{P, I + 1, Text.substr(NameStart, NameEnd - NameStart),
                    Text.substr(ValueStart, ValueEnd - ValueStart)};
  return true;
}

}  // namespace

std::vector<TagPairRec> FindTagPairs(std::string_view Text) {
  std::vector<TagPairRec> Pairs;
  FindTagPairsInto(Text, Pairs);
  return Pairs;
}

void FindTagPairsInto(std::string_view Text, std::vector<TagPairRec>& Pairs) {
  Pairs.clear();
  for (size_t P = Text.find('['); P != std::string_view::npos; P = Text.find('[', P)) {
    TagPairRec Pair;
    if (ReadPair(Text, P, Pair)) {
      Pairs.push_back(Pair);
      // Going on from the pair's end keeps a "[" inside its value from beginning another pair.
      P = Pair.End;
    } else {
      // One byte only: in [[Site "x"] the second bracket still begins a pair.
      ++P;
    }
  }
}
