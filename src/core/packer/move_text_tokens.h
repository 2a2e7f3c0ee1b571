#pragma once
// The tokens of PGN move text, one line at a time: words, comments in braces (which may run
// over many lines), comments after ";" to the line's end, and variations in parentheses,
// which nest. Both the finder of a game's end and the parser of a game read move text
// through this one scanner, so that nothing inside a comment or a variation ends a game for
// one and not for the other.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/codec/ends_with_result.h"

enum class MoveToken {
  Word,            // a run of text between blanks, braces, parentheses and ";"
  CommentOpen,     // "{"
  CommentText,     // a piece of a brace comment: one line's part of it, without the braces
  CommentClose,    // "}"
  LineComment,     // ";" and the rest of the line, the ";" included
  VariationOpen,   // "("
  VariationClose,  // ")" closing a variation
  Stray,           // ")" with no variation open, or "}" with no comment open
};

// Where the scan of a move text stands between its lines.
struct MoveTextStateRec {
  bool InComment = false;  // inside a brace comment
  uint32_t Depth = 0;      // variations open
};

constexpr bool IsMoveTextBlank(char C) { return C == ' ' || C == '\t' || C == '\v' || C == '\f'; }
// Words are parted by blanks and by a Ctrl-Z, an old end-of-file mark ("0-1" and a Ctrl-Z
// after it end a game), which a comment keeps as it stands.
constexpr bool PartsMoveWords(char C) { return IsMoveTextBlank(C) || C == '\x1a'; }

// The bytes that end a word: those that part words and the brackets and ";", which begin
// tokens of their own. A table, as the scan asks it of every byte of every word.
inline constexpr std::array<bool, 256> EndsMoveWord = [] {
  std::array<bool, 256> T{};
  for (int C = 0; C < 256; ++C) {
    const char Ch = char(C);
    T[size_t(C)] =
        PartsMoveWords(Ch) || Ch == '{' || Ch == '}' || Ch == '(' || Ch == ')' || Ch == ';';
  }
  return T;
}();

// Calls On(Kind, Text, Depth) for each token of Line (without its line end) in order,
// Depth being the variations open around the token; On returns false to stop the scan there.
// Returns the offset in Line after the last token taken.
template <class OnToken>
size_t ScanMoveTextLine(std::string_view Line, MoveTextStateRec& S, OnToken&& On) {
  size_t I = 0;
  const size_t N = Line.size();
  while (I < N) {
    if (S.InComment) {
      const size_t Close = Line.find('}', I);
      const size_t End = Close == std::string_view::npos ? N : Close;
      if (End > I && !On(MoveToken::CommentText, Line.substr(I, End - I), S.Depth)) return End;
      if (Close == std::string_view::npos) return N;
      S.InComment = false;
      I = Close + 1;
      if (!On(MoveToken::CommentClose, Line.substr(Close, 1), S.Depth)) return I;
      continue;
    }
    const char C = Line[I];
    if (PartsMoveWords(C)) {
      ++I;
      continue;
    }
    const size_t At = I++;
    bool Go;
    switch (C) {
      case '{':
        S.InComment = true;
        Go = On(MoveToken::CommentOpen, Line.substr(At, 1), S.Depth);
        break;
      case ';':
        I = N;
        Go = On(MoveToken::LineComment, Line.substr(At), S.Depth);
        break;
      case '(':
        Go = On(MoveToken::VariationOpen, Line.substr(At, 1), S.Depth);
        ++S.Depth;
        break;
      case ')':
        if (S.Depth == 0) {
          Go = On(MoveToken::Stray, Line.substr(At, 1), S.Depth);
        } else {
          --S.Depth;
          Go = On(MoveToken::VariationClose, Line.substr(At, 1), S.Depth);
        }
        break;
      case '}':
        Go = On(MoveToken::Stray, Line.substr(At, 1), S.Depth);
        break;
      default:
        while (I < N && !EndsMoveWord[static_cast<unsigned char>(Line[I])]) ++I;
        Go = On(MoveToken::Word, Line.substr(At, I - At), S.Depth);
    }
    if (!Go) return I;
  }
  return N;
}

// True for a word that ends a game at the top level: "1-0", "0-1", "1/2-1/2" or "*". Inline:
// the finder of a game's end asks it of every word.
inline bool IsGameEndWord(std::string_view Word) { return Word == "*" || IsResult(Word); }
