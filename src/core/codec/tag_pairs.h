#pragma once
// The tag pairs of a tag section's text: "[Name "value"]", one or more to a line.
#include <cstddef>
#include <string_view>
#include <vector>

struct TagPairRec {
  size_t Begin = 0;  // the "["
  size_t End = 0;    // one past the "]"
  std::string_view Name;
  std::string_view Value;  // the bytes between the quotes, escapes as written
};

// Every tag pair of Text, in order: "[", a name of letters, digits and "_", blanks, a quoted
// value (in which a backslash takes the byte after it), blanks, "]". Text between pairs that
// is not a pair is passed over.
std::vector<TagPairRec> FindTagPairs(std::string_view Text);
// The same into Pairs, whose room serves game after game.
void FindTagPairsInto(std::string_view Text, std::vector<TagPairRec>& Pairs);
