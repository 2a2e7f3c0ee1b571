/*
 * Writes a LayoutFieldRec as text and reads it back: a mark, the rule's number, the count of
 * edits, then two numbers for each edit, followed by escaped text only when the insert is not
 * empty, a blank or the line end. A line end is stored as a kind alone, so AppendLayoutField must
 * be given the same one that ReadLayoutField works out from the field's rule or Current.
 * SkipLayoutField reads the whole field to learn where it ends.
 */
#include "core/codec/layout_field.h"

#include "core/codec/annotation_alphabet.h"

namespace {

// What an edit inserts, as the low two bits of its second number: most exceptions put a
// line end where a blank was, or the other way round, and need no text.
enum InsertKind : uint64_t { InsertText = 0, InsertLineEnd = 1, InsertBlank = 2, InsertNone = 3 };

// Tested before any edit is read, so a damaged count fails at once.
constexpr size_t MaxEdits = size_t(1) << 20;
constexpr size_t MaxEditText = size_t(1) << 20;

// Only capital digits count: "~4A" gives J, while "~4a" fails the read.
int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// Escaped text up to its end mark (annotation_alphabet.h), without template slots.
bool ReadEscaped(std::string_view Data, size_t& P, std::string& Out) {
  while (P < Data.size()) {
    const char C = Data[P++];
    if (C == TextEnd) return true;
    if (C == '_') {
      Out += ' ';
    } else if (C == '~') {
      if (P + 2 > Data.size()) return false;
      const int Hi = HexValue(Data[P]), Lo = HexValue(Data[P + 1]);
      if (Hi < 0 || Lo < 0) return false;
      Out += char(Hi << 4 | Lo);
      P += 2;
    } else {
      Out += C;
    }
  }
  return false;
}

}  // namespace

void AppendLayoutField(std::string& Out, const LayoutFieldRec& F, std::string_view LineEnd) {
  const bool Own = F.HasRule && F.GameOnly;
  Out += Own ? FieldOwnLayout : FieldLayout;
  // Codes are stored one higher, which leaves 0 to mean that no rule is given.
  AppendNumber(Out, F.HasRule ? LayoutRuleCode(F.Rule) + 1 : 0);
  AppendNumber(Out, F.Edits.size());
  for (const LayoutEditRec& E : F.Edits) {
    AppendNumber(Out, E.Skip);
    const uint64_t Kind = E.Insert.empty()      ? InsertNone
                          : E.Insert == LineEnd ? InsertLineEnd
                          : E.Insert == " "     ? InsertBlank
                                                : InsertText;
    // One byte deleted for a line end gives 1 << 2 | 1 = 5; three deleted with no insert give 3 <<
    // 2 | 3 = 15.
    AppendNumber(Out, uint64_t(E.Delete) << 2 | Kind);
    if (Kind == InsertText) {
      AppendEscaped(Out, E.Insert);
      Out += TextEnd;
    }
  }
}

bool ReadLayoutField(std::string_view Data, size_t& P, LayoutFieldRec& F,
                     const LayoutRuleRec* Current) {
  F = LayoutFieldRec{};
  P = 0;
  if (Data.empty() || (Data[0] != FieldLayout && Data[0] != FieldOwnLayout)) return true;
  const bool Own = Data[0] == FieldOwnLayout;
  P = 1;
  uint64_t Rule = 0, Count = 0;
  if (!ReadNumber(Data, P, Rule) || !ReadNumber(Data, P, Count) || Count > MaxEdits) return false;
  if (Own && Rule == 0) return false;  // a game's own rule is always written
  F.GameOnly = Own;
  if (Rule > 0) {
    if (!LayoutRuleFromCode(Rule - 1, F.Rule)) return false;
    F.HasRule = true;
    // The edits' line end now comes from the field's own rule, not from the one in force before
    // it.
    Current = &F.Rule;
  }
  const std::string_view LineEnd = LineEndText(Current ? Current->LineEnd : LineEndKind::CrLf);
  size_t Text = 0;
  for (uint64_t I = 0; I < Count; ++I) {
    uint64_t Skip = 0, Second = 0;
    if (!ReadNumber(Data, P, Skip) || !ReadNumber(Data, P, Second)) return false;
    // Tested before the casts, which would turn 2^32 into 0.
    if (Skip > UINT32_MAX || (Second >> 2) > UINT32_MAX) return false;
    LayoutEditRec E{uint32_t(Skip), uint32_t(Second >> 2), {}};
    switch (Second & 3) {
      case InsertText:
        if (!ReadEscaped(Data, P, E.Insert)) return false;
        break;
      case InsertLineEnd:
        E.Insert = LineEnd;
        break;
      case InsertBlank:
        E.Insert = " ";
        break;
      default:
        break;
    }
    Text += E.Insert.size();
    if (Text > MaxEditText) return false;
    F.Edits.push_back(std::move(E));
  }
  return true;
}

bool SkipLayoutField(std::string_view& Data) {
  LayoutFieldRec F;
  size_t P = 0;
  // Null will do for the rule: the line end changes an edit's Insert, not the bytes it takes up in
  // Data.
  if (!ReadLayoutField(Data, P, F, nullptr)) return false;
  Data.remove_prefix(P);
  return true;
}
