#pragma once
// The words that end a move text and begin one.
#include <string_view>

// The words that end a game's move text.
inline constexpr std::string_view ResultWords[] = {"1-0", "0-1", "1/2-1/2"};
// True when Word is one of ResultWords.
constexpr bool IsResult(std::string_view Word) {
  for (const std::string_view R : ResultWords)
    if (Word == R) return true;
  return false;
}
// The result with its leading space, as the unpacker writes it after the moves; empty when
// Word is no result.
constexpr std::string_view ResultText(std::string_view Word) {
  if (Word == ResultWords[0]) return " 1-0";
  if (Word == ResultWords[1]) return " 0-1";
  if (Word == ResultWords[2]) return " 1/2-1/2";
  return {};
}
static_assert(ResultText("1/2-1/2").substr(1) == "1/2-1/2" && ResultText("1-0").substr(1) == "1-0" &&
              ResultText("0-1").substr(1) == "0-1");

// True when the line's last word is a result.
bool EndsWithResult(std::string_view Line);
// True when a word before the line's last is a result. The pack pass learns it from its walk
// of the line's words (PackMoveLineInto); this is the plain search, its tests' oracle.
bool HoldsInnerResult(std::string_view Line);
// True for a line that begins with "1.": the first line of every move text.
bool BeginsMoveText(std::string_view Line);
