#include "core/codec/render_annotated_moves.h"

#include <charconv>
#include <cstdint>

#include "core/dictionary/packed_format.h"

namespace {

constexpr std::string_view UnknownResultWord = "*";

// A word that must not begin a line: "%" would make it an escape line, and "[" (a clock or
// an evaluation in a comment) a line that a reader looking at lines alone takes for a tag.
bool KeepsToItsLine(std::string_view W) { return W.starts_with('%') || W.starts_with('['); }

// Writes words one after another, each after one blank or, once the line holds WrapColumn
// characters or the word would take it past LineCap, after a line end.
struct LineWriter {
  std::string& Out;
  size_t LineStart;
  bool Empty = true;  // nothing written on the current line

  void Word(std::string_view W) {
    if (Empty) {
      // Only a line that a ";" comment ended can start with such a word: a blank keeps it
      // from reading as an escape line.
      if (W.starts_with('%')) Out += ' ';
    } else if (!KeepsToItsLine(W) && (Out.size() - LineStart >= WrapColumn ||
                                       Out.size() - LineStart + 1 + W.size() > size_t(LineCap))) {
      EndLine();
    } else {
      Out += ' ';
    }
    Out += W;
    Empty = false;
  }
  void Glued(std::string_view W) {
    Out += W;
    Empty = false;
  }
  void EndLine() {
    Out += "\r\n";
    LineStart = Out.size();
    Empty = true;
  }
};

bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n'; }

// Writes an interlude's words: blanks separate them, except inside a ";" comment, which runs
// to its "\n" and ends the line; a ";" inside a "{...}" comment is text.
void WriteInterlude(std::string_view Text, LineWriter& Line) {
  bool InBrace = false;
  size_t I = 0;
  while (I < Text.size()) {
    while (I < Text.size() && IsBlank(Text[I])) ++I;
    if (I == Text.size()) break;
    const size_t Start = I;
    bool LineComment = false;
    while (I < Text.size()) {
      const char C = Text[I];
      if (LineComment) {
        if (C == '\n') break;
      } else if (IsBlank(C)) {
        break;
      } else if (InBrace) {
        InBrace = C != '}';
      } else if (C == '{') {
        InBrace = true;
      } else if (C == ';') {
        LineComment = true;
      }
      ++I;
    }
    std::string_view W = Text.substr(Start, I - Start);
    if (LineComment) {
      while (!W.empty() && W.back() == '\r') W.remove_suffix(1);
      Line.Word(W);
      Line.EndLine();
      if (I < Text.size()) ++I;  // the "\n"
    } else {
      Line.Word(W);
    }
  }
}

// The suffix glyph that Text begins with as a word of its own, or empty.
std::string_view LeadingSuffixGlyph(std::string_view Text) {
  const size_t Blank = Text.find(' ');
  const std::string_view First = Text.substr(0, Blank);
  return IsSuffixGlyph(First) ? First : std::string_view{};
}

bool Fits(const std::vector<std::string_view>& Moves, std::string_view Result,
          const GameAnnotations& A) {
  if (!A.Interludes.empty() && A.Interludes.size() != Moves.size() + 1) return false;
  if (A.UnknownResult && !Result.empty()) return false;
  uint32_t Before = 0;
  for (const MoveSpellingRec& S : A.Spellings) {
    if (S.Ply <= Before || S.Ply > Moves.size() || S.Text.empty()) return false;
    Before = S.Ply;
  }
  return true;
}

}  // namespace

bool IsSuffixGlyph(std::string_view Word) {
  for (const std::string_view G : SuffixGlyphs)
    if (Word == G) return true;
  return false;
}

bool RenderAnnotatedMoves(const std::vector<std::string_view>& Moves, std::string_view Result,
                          const GameAnnotations& A, std::string& Out) {
  if (!Fits(Moves, Result, A)) return false;
  LineWriter Line{Out, Out.size()};
  const auto Interlude = [&](size_t K) -> std::string_view {
    return A.Interludes.empty() ? std::string_view{} : std::string_view(A.Interludes[K]);
  };
  WriteInterlude(Interlude(0), Line);
  bool NumberBlack = true;  // Black's next move gets its number
  size_t Spelling = 0;
  thread_local std::string Unit;  // each thread's, game after game
  for (size_t M = 0; M < Moves.size(); ++M) {
    const uint64_t Ply = M + (A.BlackFirst ? 1 : 0);  // from White's move of FirstMove
    const uint64_t Number = A.FirstMove + Ply / 2;
    std::string_view Move = Moves[M];
    if (Spelling < A.Spellings.size() && A.Spellings[Spelling].Ply == M + 1)
      Move = A.Spellings[Spelling++].Text;
    Unit.clear();
    if (Ply % 2 == 0 || NumberBlack) {
      char Digits[24];
      Unit.append(Digits, size_t(std::to_chars(Digits, Digits + sizeof Digits, Number).ptr - Digits));
      Unit += Ply % 2 == 0 ? "." : "... ";
    }
    Unit += Move;
    Line.Word(Unit);
    std::string_view After = Interlude(M + 1);
    const std::string_view Glyph = LeadingSuffixGlyph(After);
    if (!Glyph.empty()) {
      Line.Glued(Glyph);
      After.remove_prefix(Glyph.size());
    }
    NumberBlack = After.find_first_not_of(' ') != std::string_view::npos;
    WriteInterlude(After, Line);
  }
  if (A.UnknownResult) {
    Line.Word(UnknownResultWord);
  } else if (!Result.empty()) {
    Line.Word(Result);
  }
  if (!Line.Empty) Line.EndLine();
  return true;
}
