/*
 * Reads a condition, a tag name with an operator and a value, into a QueryCondition, and tests a
 * game's tag pairs against it. Parsing settles the operator, the prefix mark and whether the bound
 * is a number or a date, so the test relies on those fields agreeing. Bounds and game values go
 * through the same number and date readers, but only a game's date may have unknown parts. One tag
 * that meets a condition is enough for it, while a filter needs all its conditions met.
 */
#include "core/query/query_condition.h"

#include <charconv>

#include "core/codec/annotation_tag.h"

namespace {

bool IsNameByte(char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_';
}

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// A whole number or decimal, with an optional sign; nothing else around it.
bool ReadNumber(std::string_view Text, double& Number) {
  if (Text.empty()) return false;
  const bool Plus = Text[0] == '+';
  const char* Begin = Text.data() + (Plus ? 1 : 0);
  const char* End = Text.data() + Text.size();
  // from_chars takes no leading plus, so it is stepped over above; a minus after it is refused
  // here, so "+-5" is no number.
  if (Begin == End || !(IsDigit(*Begin) || (*Begin == '-' && !Plus) || *Begin == '.')) return false;
  const auto [Ptr, Ec] = std::from_chars(Begin, End, Number, std::chars_format::fixed);
  // Ptr must reach the end, so "2400a" is refused, as is a number out of double's range.
  return Ec == std::errc() && Ptr == End;
}

// The parts of a date: "2024", "2024.01" or "2024.01.05", each part digits or all "?".
// Unknown parts are empty.
bool ReadDateParts(std::string_view Text, std::vector<std::string_view>& Parts, bool AllowUnknown) {
  Parts.clear();
  size_t P = 0;
  for (;;) {
    const size_t Dot = Text.find('.', P);
    const std::string_view Part = Text.substr(P, Dot == std::string_view::npos ? Dot : Dot - P);
    // An empty part covers an empty text, "2024." and "2024..01"; the count refuses a fourth part.
    if (Part.empty() || Parts.size() == 3) return false;
    bool Digits = true, Unknown = true;
    for (const char C : Part) {
      Digits = Digits && IsDigit(C);
      Unknown = Unknown && C == '?';
    }
    if (!Digits && !(Unknown && AllowUnknown)) return false;
    Parts.push_back(Unknown ? std::string_view() : Part);
    if (Dot == std::string_view::npos) return true;
    P = Dot + 1;
  }
}

bool IsDateTag(std::string_view Name) { return Name.ends_with("Date"); }

// -1, 0, 1 comparing two parts of digits as numbers.
int CompareDigits(std::string_view A, std::string_view B) {
  while (A.size() > 1 && A[0] == '0') A.remove_prefix(1);
  while (B.size() > 1 && B[0] == '0') B.remove_prefix(1);
  // Without leading zeros the longer number is the larger, and equal lengths compare as text.
  // Nothing is converted, so no count of digits can overflow.
  if (A.size() != B.size()) return A.size() < B.size() ? -1 : 1;
  const int C = A.compare(B);
  return C < 0 ? -1 : C > 0;
}

bool Ordered(QueryOp Op, int Cmp) {
  switch (Op) {
    case QueryOp::Less: return Cmp < 0;
    case QueryOp::LessEqual: return Cmp <= 0;
    case QueryOp::Greater: return Cmp > 0;
    case QueryOp::GreaterEqual: return Cmp >= 0;
    default: return false;
  }
}

// The date Value against the bound: part by part, as far as the bound goes; a part not known
// before the comparison is decided leaves it undecided, and the game fails.
bool DateMeets(const QueryCondition& C, std::string_view Value) {
  std::vector<std::string_view> Bound, Have;
  if (!ReadDateParts(C.Value, Bound, false) || !ReadDateParts(Value, Have, true)) return false;
  for (size_t I = 0; I < Bound.size(); ++I) {
    if (I >= Have.size() || Have[I].empty()) return false;
    if (const int Cmp = CompareDigits(Have[I], Bound[I]); Cmp != 0) return Ordered(C.Op, Cmp);
  }
  // All parts of the bound are equal, and finer parts of the value do not count: "2024.05.01"
  // meets <= 2024 but not > 2024.
  return Ordered(C.Op, 0);
}

bool ValueMeets(const QueryCondition& C, const std::string& Value) {
  switch (C.Op) {
    case QueryOp::Equal:
    case QueryOp::NotEqual: {
      const bool Same = C.Prefix ? std::string_view(Value).starts_with(C.Value) : Value == C.Value;
      // For != the test is turned round: it holds when Same is false.
      return Same == (C.Op == QueryOp::Equal);
    }
    case QueryOp::Contains: return Value.find(C.Value) != std::string::npos;
    default: break;
  }
  if (C.Order == QueryOrder::Date) return DateMeets(C, Value);
  double Number = 0;
  // A value that is no number, such as "?" or "-", fails whatever the operator.
  if (!ReadNumber(Value, Number)) return false;
  return Ordered(C.Op, Number < C.Number ? -1 : Number > C.Number);
}

}  // namespace

std::string TagValueText(std::string_view Written) {
  std::string Out;
  Out.reserve(Written.size());
  for (size_t I = 0; I < Written.size(); ++I) {
    // The byte after a backslash is taken as it stands, so two backslashes give one. A backslash
    // that ends the value has nothing to escape and is kept.
    if (Written[I] == '\\' && I + 1 < Written.size()) ++I;
    Out += Written[I];
  }
  return Out;
}

std::string ParseQueryCondition(std::string_view Text, QueryCondition& C) {
  C = QueryCondition{};
  size_t P = 0;
  while (P < Text.size() && IsNameByte(Text[P])) ++P;
  if (P == 0) return P < Text.size() && Text[P] != '=' && Text[P] != '!' && Text[P] != '~' &&
                             Text[P] != '<' && Text[P] != '>'
                         ? "a tag name is letters, digits and _"
                         : "no tag name before the operator";
  const std::string_view Name = Text.substr(0, P);
  const std::string_view Rest = Text.substr(P);
  struct OpWord { std::string_view Word; QueryOp Op; };
  // The two-byte operators first: "<=" is not "<" of "=...".
  static constexpr OpWord Ops[] = {
      {"!=", QueryOp::NotEqual}, {"<=", QueryOp::LessEqual}, {">=", QueryOp::GreaterEqual},
      {"=", QueryOp::Equal},     {"~", QueryOp::Contains},   {"<", QueryOp::Less},
      {">", QueryOp::Greater}};
  const OpWord* Found = nullptr;
  for (const OpWord& O : Ops)
    if (Rest.starts_with(O.Word)) {
      Found = &O;
      break;
    }
  // The name stopped at a byte that begins no operator, as the blank in "White Elo=2400", or the
  // text ended with the name.
  if (!Found)
    return Rest.empty() ? "no operator (=, !=, ~, <, <=, >, >=) after the tag name"
                        : "a tag name is letters, digits and _";
  C.Names = {std::string(Name)};
  C.Op = Found->Op;
  std::string_view Value = Rest.substr(Found->Word.size());
  if (C.Op == QueryOp::Equal || C.Op == QueryOp::NotEqual) {
    // Only a "*" at the end is a pattern; elsewhere it is an ordinary character. "Event=*" leaves
    // an empty prefix, which every value begins with, so it asks only that the tag be there.
    C.Prefix = Value.ends_with('*');
    if (C.Prefix) Value.remove_suffix(1);
    C.Value = std::string(Value);
    return "";
  }
  C.Value = std::string(Value);
  if (C.Op == QueryOp::Contains) return "";
  std::vector<std::string_view> Parts;
  if (IsDateTag(Name)) {
    // Parts serves only to check the bound here. C.Value keeps the text, and DateMeets splits it
    // again for each value tested.
    if (!ReadDateParts(Value, Parts, false))
      return "a date tag is compared with a date (2024, 2024.01, 2024.01.31)";
    C.Order = QueryOrder::Date;
    return "";
  }
  if (!ReadNumber(Value, C.Number)) return "<, <=, > and >= compare with a number";
  C.Order = QueryOrder::Number;
  return "";
}

std::string ParsePlayerCondition(std::string_view Name, QueryCondition& C) {
  C = QueryCondition{};
  // A lone "*" would leave an empty prefix and match any player.
  if (Name.empty() || Name == "*") return "a player's name is needed";
  C.Names = {"White", "Black"};
  C.Prefix = Name.ends_with('*');
  if (C.Prefix) Name.remove_suffix(1);
  C.Value = std::string(Name);
  return "";
}

bool MeetsCondition(const QueryCondition& C, const std::vector<TagPairRec>& Tags) {
  // The extra tags end the section.
  size_t Own = Tags.size();
  while (Own > 0 && Tags[Own - 1].Name == AnnotationTagName) --Own;
  // A name may occur more than once, and one pair that meets the condition is enough. With != this
  // means one differing value suffices, and a game without the tag fails.
  for (size_t I = 0; I < Own; ++I) {
    const TagPairRec& T = Tags[I];
    for (const std::string& Name : C.Names)
      if (T.Name == Name && ValueMeets(C, TagValueText(T.Value))) return true;
  }
  return false;
}

bool MeetsFilter(const QueryFilter& F, const std::vector<TagPairRec>& Tags) {
  // A filter without conditions lets every game through.
  for (const QueryCondition& C : F.All)
    if (!MeetsCondition(C, Tags)) return false;
  return true;
}
