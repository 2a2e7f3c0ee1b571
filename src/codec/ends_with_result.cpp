#include "codec/ends_with_result.h"

bool EndsWithResult(std::string_view Line) {
  const size_t Space = Line.rfind(' ');
  const std::string_view Last = Space == std::string_view::npos ? Line : Line.substr(Space + 1);
  return IsResult(Last);
}

bool BeginsMoveText(std::string_view Line) { return Line.starts_with("1."); }
