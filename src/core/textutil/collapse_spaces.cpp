// Runs of spaces become one space; long runs go in a few large steps, not one space at a time.
#include "core/textutil/misc_unit.h"
#include "core/textutil/text_bounds.h"

void CollapseSpaces(StrRef S) {
  if (TextView(S).find("  ") == std::string_view::npos) return;
  static constexpr std::string_view Spaces = "                                 ";  // 33
  for (size_t Run : {size_t(33), size_t(8), size_t(4), size_t(2)}) {
    while (ReplaceFirst(" ", Spaces.substr(0, Run), S)) {
    }
  }
}
