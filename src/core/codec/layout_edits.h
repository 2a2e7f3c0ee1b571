#pragma once
// A game's exceptions to its volume's layout rule: the edits that turn the text the rule
// renders into the bytes the input held.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Skip bytes of the rendered text kept after the previous edit, then Delete bytes of it
// replaced by Insert.
struct LayoutEditRec {
  uint32_t Skip = 0;
  uint32_t Delete = 0;
  std::string Insert;
  bool operator==(const LayoutEditRec&) const = default;
};

// The fewest byte edits that turn Rendered into Wanted, found by a search that gives up past
// MaxDifferences inserted and deleted bytes, or past a few passes' work over the texts: what
// lies between their common start and end is then one edit. Either way,
// ApplyLayoutEdits(Rendered, result) is Wanted.
std::vector<LayoutEditRec> FindLayoutEdits(std::string_view Rendered, std::string_view Wanted,
                                           size_t MaxDifferences = 600);

// Appends to Out Rendered with Edits applied; false, with Out unspecified, when an edit
// reaches past its end.
bool ApplyLayoutEdits(std::string_view Rendered, const std::vector<LayoutEditRec>& Edits,
                      std::string& Out);
