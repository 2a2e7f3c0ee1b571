#include "core/codec/decoded_main_line.h"

#include <charconv>

#include "core/codec/ends_with_result.h"

namespace {

bool IsSeparator(char C) { return C == ' ' || C == '\r' || C == '\n'; }

std::vector<std::string_view> WordsOf(std::string_view Text) {
  std::vector<std::string_view> Words;
  size_t I = 0;
  while (I < Text.size()) {
    while (I < Text.size() && IsSeparator(Text[I])) ++I;
    const size_t Start = I;
    while (I < Text.size() && !IsSeparator(Text[I])) ++I;
    if (I > Start) Words.push_back(Text.substr(Start, I - Start));
  }
  return Words;
}

}  // namespace

// The decoder numbers every second word from 1, always as White's, so the number expected in
// front of each move is known: only that one is taken off.
DecodedMainLineRec ReadDecodedMainLine(std::string_view Text) {
  DecodedMainLineRec Line;
  std::vector<std::string_view> Words = WordsOf(Text);
  if (!Words.empty() && IsResult(Words.back())) {
    Line.Result = Words.back();
    Words.pop_back();
  }
  Line.Moves.reserve(Words.size());
  char Number[24];
  for (size_t W = 0; W < Words.size(); ++W) {
    std::string_view Word = Words[W];
    if (Line.Moves.size() % 2 == 0) {
      char* End = std::to_chars(Number, Number + sizeof Number - 1, Line.Moves.size() / 2 + 1).ptr;
      *End++ = '.';
      const std::string_view Expected(Number, size_t(End - Number));
      if (Word.starts_with(Expected)) {
        Word.remove_prefix(Expected.size());
        if (Word.empty()) continue;  // the number stood alone: its move is the next word
      }
    }
    Line.Moves.push_back(Word);
  }
  return Line;
}
