#include <string>

#include "core/codec/tag_pairs.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "core/query/query_condition.h"

namespace {

// The operator that holds exactly where Op fails, on a value that reads.
QueryOp Opposite(QueryOp Op) {
  switch (Op) {
    case QueryOp::Equal: return QueryOp::NotEqual;
    case QueryOp::NotEqual: return QueryOp::Equal;
    case QueryOp::Less: return QueryOp::GreaterEqual;
    case QueryOp::GreaterEqual: return QueryOp::Less;
    case QueryOp::LessEqual: return QueryOp::Greater;
    case QueryOp::Greater: return QueryOp::LessEqual;
    case QueryOp::Contains: return QueryOp::Contains;
  }
  return Op;
}

}  // namespace

void FuzzQueryCondition(std::string_view Input) {
  // The condition, up to the first line end; then a tag section to test it on.
  const size_t Lf = Input.find('\n');
  const std::string_view Text = Input.substr(0, Lf);
  const std::string_view Tags = Lf == std::string_view::npos ? "" : Input.substr(Lf + 1);
  QueryCondition C, Player;
  const std::string Words = ParseQueryCondition(Text, C);
  ParsePlayerCondition(Text, Player);
  const std::vector<TagPairRec> Pairs = FindTagPairs(Tags);
  MeetsCondition(Player, Pairs);
  if (!Words.empty()) {
    if (Words.size() > 80) PropertyFailed("a complaint of more than a few words");
    return;
  }
  if (C.Names.size() != 1 || C.Names[0].empty()) PropertyFailed("a condition without its tag");
  const bool Meets = MeetsCondition(C, Pairs);
  // With the tag there once, a condition and its opposite never both hold.
  size_t Count = 0;
  for (const TagPairRec& P : Pairs) Count += P.Name == C.Names[0];
  if (Count == 1 && C.Op != QueryOp::Contains) {
    QueryCondition Other = C;
    Other.Op = Opposite(C.Op);
    if (Meets && MeetsCondition(Other, Pairs)) PropertyFailed("a condition and its opposite both hold");
  }
}
