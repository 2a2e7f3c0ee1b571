#include "codec/ends_with_result.h"

// The last word is a result when the line ends in one that is the whole line or follows a
// blank: no search for the last blank.
bool EndsWithResult(std::string_view Line) {
  for (const std::string_view R : ResultWords) {
    if (Line.ends_with(R) && (Line.size() == R.size() || Line[Line.size() - R.size() - 1] == ' ')) {
      return true;
    }
  }
  return false;
}

bool BeginsMoveText(std::string_view Line) { return Line.starts_with("1."); }
