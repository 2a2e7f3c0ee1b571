#pragma once
// The layout field of the extra tag (docs/formats.md, "The layout field"): a volume's rule
// and a game's exceptions to it, first in the tag's value.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/codec/layout_edits.h"
#include "core/codec/layout_rule.h"

inline constexpr char FieldLayout = 'L';
// The same field whose rule lays out its own game only: the volume's rule holds on after it.
inline constexpr char FieldOwnLayout = 'O';

struct LayoutFieldRec {
  bool HasRule = false;  // the game sets its volume's rule from here on, or with GameOnly
  bool GameOnly = false;  // its own: Rule lays out this game and the volume's rule holds on
  LayoutRuleRec Rule;
  std::vector<LayoutEditRec> Edits;
  bool operator==(const LayoutFieldRec&) const = default;
};

// Appends the field; LineEnd is the line end of the rule the game is rendered by.
void AppendLayoutField(std::string& Out, const LayoutFieldRec& F, std::string_view LineEnd);

// When Data begins with the field, reads it into F (Current: the rule in force before it,
// null when none) and sets P past it; true. Without the field, true with F empty and P 0.
// False for a field that does not read (bounded: at most 1 MiB of edits' text).
bool ReadLayoutField(std::string_view Data, size_t& P, LayoutFieldRec& F,
                     const LayoutRuleRec* Current);

// The extra tag's value without the layout field at its start; false when the field does
// not read.
bool SkipLayoutField(std::string_view& Data);
