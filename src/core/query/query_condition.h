#pragma once
// A query over a game's tag pairs: conditions read from the command line and their test.
// Every condition of a filter must hold; a game without a condition's tag never meets it.
#include <string>
#include <string_view>
#include <vector>

#include "core/codec/tag_pairs.h"

enum class QueryOp { Equal, NotEqual, Contains, Less, LessEqual, Greater, GreaterEqual };

// How an ordering operator compares: numbers, or PGN dates ("YYYY.MM.DD", "??" for a part
// not known) component by component, a shorter bound as a prefix.
enum class QueryOrder { None, Number, Date };

struct QueryCondition {
  std::vector<std::string> Names;  // the tags looked at: one, or White and Black for a player
  QueryOp Op = QueryOp::Equal;
  std::string Value;               // the pattern, its trailing "*" taken off
  bool Prefix = false;             // = and != with a trailing "*": the value begins so
  QueryOrder Order = QueryOrder::None;
  double Number = 0;               // Order Number: the bound
};

struct QueryFilter {
  std::vector<QueryCondition> All;
  bool Empty() const { return All.empty(); }
};

// Reads NAME OP VALUE (OP one of = != ~ < <= > >=) into C; empty, or what is wrong in a few
// words for "--where "TEXT": WORDS".
std::string ParseQueryCondition(std::string_view Text, QueryCondition& C);
// --player NAME: White or Black is NAME, with the pattern rules of =. Empty, or what is wrong.
std::string ParsePlayerCondition(std::string_view Name, QueryCondition& C);

// Whether the tag pairs (values as a tag section writes them, escapes and all) meet C, and
// every condition of F. The extra tags that end a packed game's section are no tags of the
// game.
bool MeetsCondition(const QueryCondition& C, const std::vector<TagPairRec>& Tags);
bool MeetsFilter(const QueryFilter& F, const std::vector<TagPairRec>& Tags);

// The value of a tag pair with its escapes (\" and \\) read.
std::string TagValueText(std::string_view Written);
