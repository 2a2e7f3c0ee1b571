#include "core/codec/ends_with_result.h"

#include <cstring>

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

// Every result holds a "-", which few other words do: only the words around a "-" are looked
// at.
bool HoldsInnerResult(std::string_view Line) {
  const char* S = Line.data();
  const size_t Len = Line.size();
  for (const char* Dash = static_cast<const char*>(std::memchr(S, '-', Len)); Dash != nullptr;) {
    size_t Start = size_t(Dash - S);
    while (Start > 0 && S[Start - 1] != ' ') --Start;
    size_t End = size_t(Dash - S) + 1;
    while (End < Len && S[End] != ' ') ++End;
    if (End == Len) return false;  // the last word; nothing after it is followed by a blank
    if (IsResult(Line.substr(Start, End - Start))) return true;
    Dash = static_cast<const char*>(std::memchr(S + End, '-', Len - End));
  }
  return false;
}
