/*
 * Scans a line for text after its tag pairs and judges by first byte, then first word, whether
 * text begins moves.
 */
#include "core/codec/moves_after_tags.h"

bool NamesASquare(std::string_view Word) {
  for (size_t I = 0; I + 1 < Word.size(); ++I) {
    if (Word[I] >= 'a' && Word[I] <= 'h' && Word[I + 1] >= '1' && Word[I + 1] <= '8') return true;
  }
  return false;
}

bool TextAfterBracket(std::string_view Line) {
  for (size_t I = Line.find(']'); I != std::string_view::npos; I = Line.find(']', I)) {
    // Stepping past the bracket lets the next find move on; from the line's end it gives npos.
    ++I;
    while (I < Line.size() && (Line[I] == ' ' || Line[I] == '\t')) ++I;
    if (I < Line.size() && Line[I] != '[') return true;
  }
  return false;
}

bool BeginsMovesAfterTags(std::string_view Rest) {
  if (Rest.empty() || Rest[0] == '[') return false;
  if (OpensMoveText(Rest[0])) return true;  // a result among them
  // With no blank, npos makes substr take all of Rest.
  const std::string_view Word = Rest.substr(0, Rest.find_first_of(" \t"));
  return NamesASquare(Word) || Word.starts_with("O-O");
}
