#include "core/codec/decoded_main_line.h"

#include <charconv>

#include "core/codec/ends_with_result.h"

namespace {

bool IsSeparator(char C) { return C == ' ' || C == '\r' || C == '\n'; }

}  // namespace

DecodedMainLineRec ReadDecodedMainLine(std::string_view Text) {
  DecodedMainLineRec Line;
  ReadDecodedMainLine(Text, Line);
  return Line;
}

// The decoder numbers every second word from 1, always as White's, so the number expected in
// front of each move is known: only that one is taken off. No result begins with a number and
// its dot, so the last word is taken as a move first and given back as the result.
void ReadDecodedMainLine(std::string_view Text, DecodedMainLineRec& Line) {
  Line.Moves.clear();
  Line.Result = {};
  char Number[24];
  bool LastWhole = false;  // the last word was taken as a move as it stood
  for (size_t I = 0; I < Text.size();) {
    while (I < Text.size() && IsSeparator(Text[I])) ++I;
    const size_t Start = I;
    while (I < Text.size() && !IsSeparator(Text[I])) ++I;
    if (I == Start) break;
    std::string_view Word = Text.substr(Start, I - Start);
    LastWhole = true;
    if (Line.Moves.size() % 2 == 0) {
      char* End = std::to_chars(Number, Number + sizeof Number - 1, Line.Moves.size() / 2 + 1).ptr;
      *End++ = '.';
      const std::string_view Expected(Number, size_t(End - Number));
      if (Word.starts_with(Expected)) {
        Word.remove_prefix(Expected.size());
        LastWhole = false;
        if (Word.empty()) continue;  // the number stood alone: its move is the next word
      }
    }
    Line.Moves.push_back(Word);
  }
  if (LastWhole && !Line.Moves.empty() && IsResult(Line.Moves.back())) {
    Line.Result = Line.Moves.back();
    Line.Moves.pop_back();
  }
}
