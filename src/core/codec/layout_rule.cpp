#include "core/codec/layout_rule.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr std::string_view CrLf = "\r\n";

// "12.e4" -> "12." and "e4": a white move number glued to its move.
size_t GluedNumberLength(std::string_view Word) {
  size_t P = 0;
  while (P < Word.size() && Word[P] >= '0' && Word[P] <= '9') ++P;
  if (P == 0 || P + 1 >= Word.size() || Word[P] != '.' || Word[P + 1] == '.') return 0;
  return P + 1;
}

// W.find_first_of("{()") != npos, without a search of the set for each byte.
bool HoldsBraceOrParenthesis(std::string_view W) {
  for (const char C : W)
    if (C == '{' || C == '(' || C == ')') return true;
  return false;
}

void AppendLines(std::string& Out, std::string_view End, unsigned Count) {
  for (unsigned I = 0; I < Count; ++I) Out += End;
}

}  // namespace

uint64_t LayoutRuleCode(const LayoutRuleRec& R) {
  return uint64_t(R.LineEnd) | uint64_t(R.TagGap) << 2 | uint64_t(R.GameGap) << 4 |
         uint64_t(R.SpacedNumbers) << 6 | uint64_t(R.Unit) << 7 | uint64_t(R.BreakAfter) << 9 |
         uint64_t(R.ResultGap) << 10 | uint64_t(!R.BlackNumbers) << 12 | uint64_t(R.Wrap) << 13;
}

bool LayoutRuleFromCode(uint64_t Code, LayoutRuleRec& R) {
  if ((Code >> 13) > MaxLayoutWrap || (Code >> 10 & 3) == 0) return false;
  R.LineEnd = LineEndKind(Code & 3);
  R.TagGap = uint8_t(Code >> 2 & 3);
  R.GameGap = uint8_t(Code >> 4 & 3);
  R.SpacedNumbers = (Code >> 6 & 1) != 0;
  R.Unit = LayoutRuleRec::UnitKind(Code >> 7 & 3);
  R.BreakAfter = (Code >> 9 & 1) != 0;
  R.ResultGap = uint8_t(Code >> 10 & 3);
  R.BlackNumbers = (Code >> 12 & 1) == 0;
  R.Wrap = uint32_t(Code >> 13);
  return true;
}

std::string_view LineEndText(LineEndKind Kind) {
  switch (Kind) {
    case LineEndKind::Lf:
      return "\n";
    case LineEndKind::Cr:
      return "\r";
    case LineEndKind::LfCr:
      return "\n\r";
    case LineEndKind::CrLf:
      break;
  }
  return CrLf;
}

bool IsResultWord(std::string_view W) {
  return W == "1-0" || W == "0-1" || W == "1/2-1/2" || W == "*";
}

bool IsBlackNumberWord(std::string_view W) {
  size_t P = 0;
  while (P < W.size() && W[P] >= '0' && W[P] <= '9') ++P;
  return P > 0 && W.substr(P) == "...";
}

bool IsMoveNumberWord(std::string_view Word) {
  size_t P = 0;
  while (P < Word.size() && Word[P] >= '0' && Word[P] <= '9') ++P;
  return P > 0 && P < Word.size() && Word[P] == '.';
}

LayoutWordRec ClassifyLayoutWord(std::string_view W, LayoutScanRec& S) {
  LayoutWordRec R;
  R.Len = uint32_t(W.size());
  R.Inside = S.InComment;
  R.Fixed = !W.empty() && (W[0] == '%' || W[0] == '[');
  const bool Top = !S.InComment && S.Depth == 0;
  if (Top && !W.empty()) {
    const char C = W[0];
    R.Number = IsMoveNumberWord(W);
    const bool Move = !R.Number && C != '{' && C != '(' && C != ')' && C != '$' && C != ';' &&
                      C != '!' && C != '?';
    R.Ply = R.Number || (Move && !S.AfterNumber);
    S.AfterNumber = R.Number && W.back() == '.';
    R.EndsLine = C == ';';
  }
  // Most words hold no brace or parenthesis and leave the state as it is.
  if (!S.InComment && !HoldsBraceOrParenthesis(W)) return R;
  for (const char C : W) {
    if (S.InComment) {
      S.InComment = C != '}';
    } else if (C == '{') {
      S.InComment = true;
    } else if (C == '(') {
      ++S.Depth;
    } else if (C == ')' && S.Depth > 0) {
      --S.Depth;
    }
  }
  return R;
}

void FindLineUnits(const std::vector<LayoutWordRec>& Words, LayoutRuleRec::UnitKind Unit,
                   LineUnitsRec& Units) {
  const size_t N = Words.size();
  const auto Starts = [Unit](const LayoutWordRec& W) {
    switch (Unit) {
      case LayoutRuleRec::Comments:
        return !W.Inside;
      case LayoutRuleRec::Plies:
        return W.Ply;
      case LayoutRuleRec::Moves:
        return W.Number;
      case LayoutRuleRec::Words:
        break;
    }
    return true;
  };
  // One word, or with whole moves a move number and the words up to the next, ending too
  // after a word that ends its line; found from the end, so that a unit laid out word by word
  // (a long comment) is not read again from each of its words.
  Units.UnitEnd.assign(N + 1, N);
  Units.Before.assign(N + 1, 0);
  for (size_t K = N; K-- > 0;)
    Units.UnitEnd[K] =
        K + 1 == N || Starts(Words[K + 1]) || Words[K].EndsLine ? K + 1 : Units.UnitEnd[K + 1];
  for (size_t K = 0; K < N; ++K) Units.Before[K + 1] = Units.Before[K] + Words[K].Len + 1;
}

namespace {

// The line breaking: On(k, end, broke) for each unit [k, end) laid out, broke when a line
// begins with it; the walk stops when On gives false. Next is lowered to the least wrap above
// Rule.Wrap at which a comparison with the wrap made on the way would go the other way (each
// is "a > wrap" or "width >= wrap": one that is false stays false at every wider wrap).
template <class OnUnit>
void WalkLineBreaks(const std::vector<LayoutWordRec>& Words, const LineUnitsRec& Units,
                    const LayoutRuleRec& Rule, size_t& Next, OnUnit&& On) {
  const size_t N = Words.size();
  size_t Width = 0;
  bool Must = false;  // the word before ends its line
  for (size_t K = 0; K < N;) {
    size_t End = Units.UnitEnd[K];
    size_t Len = Units.Before[End] - Units.Before[K] - 1;  // its words and the blanks between
    bool Break = false;
    if (Rule.Wrap > 0 && Width > 0) {
      const size_t Over = Rule.BreakAfter ? Width + 1 : Width + 1 + Len;
      Break = Over > Rule.Wrap;
      if (Break && !Must && !Words[K].Fixed) Next = std::min(Next, Over);
    }
    const bool Broke = Must || (Break && !Words[K].Fixed);
    if (Broke) Width = 0;
    // A unit longer than a line is laid out word by word.
    if (Rule.Wrap > 0 && !Rule.BreakAfter && End > K + 1 && Width + Len > Rule.Wrap) {
      Next = std::min(Next, Width + Len);
      End = K + 1;
      Len = Words[K].Len;
    }
    Width += (Width > 0) + Len;
    Must = Words[End - 1].EndsLine;
    if (!On(K, End, Broke && K > 0)) return;
    K = End;
  }
}

}  // namespace

void FindLineBreaks(const std::vector<LayoutWordRec>& Words, const LineUnitsRec& Units,
                    const LayoutRuleRec& Rule, std::vector<uint8_t>& Breaks) {
  Breaks.assign(Words.size(), 0);
  size_t Next = SIZE_MAX;
  WalkLineBreaks(Words, Units, Rule, Next, [&Breaks](size_t K, size_t, bool Broke) {
    Breaks[K] = Broke;
    return true;
  });
}

size_t CountBreakMisses(const std::vector<LayoutWordRec>& Words, const LineUnitsRec& Units,
                        const LayoutRuleRec& Rule, const std::vector<uint8_t>& Broke,
                        const std::vector<uint32_t>& BrokeBefore, size_t Enough,
                        size_t& NextWrap) {
  size_t Bad = 0;
  // The writer's breaks inside a unit are misses too: the rule breaks only between units.
  WalkLineBreaks(Words, Units, Rule, NextWrap, [&](size_t K, size_t End, bool Breaks) {
    Bad += (K > 0 && Breaks != (Broke[K] != 0)) + (BrokeBefore[End] - BrokeBefore[K + 1]);
    return Bad < Enough;
  });
  return Bad;
}

void FindLineBreaks(const std::vector<LayoutWordRec>& Words, const LayoutRuleRec& Rule,
                    std::vector<uint8_t>& Breaks) {
  thread_local LineUnitsRec Units;  // kept from game to game
  FindLineUnits(Words, Rule.Unit, Units);
  FindLineBreaks(Words, Units, Rule, Breaks);
}

void RenderByRule(std::string_view C, const LayoutRuleRec& Rule, std::string& Out) {
  const std::string_view End = LineEndText(Rule.LineEnd);
  size_t P = 0;
  const auto NextLine = [&](std::string_view& Line) {
    if (P >= C.size()) return false;
    size_t E = C.find(CrLf, P);
    if (E == std::string_view::npos) E = C.size();
    Line = C.substr(P, E - P);
    P = E == C.size() ? E : E + CrLf.size();
    return true;
  };
  std::string_view Line;
  // The tag lines, up to the empty line after them.
  while (NextLine(Line) && !Line.empty()) {
    Out += Line;
    Out += End;
  }
  // The move text's words, and what each is to the line breaking. A ";" comment is one word
  // to its line's end; inside a comment or a variation nothing is split or counted as a move.
  // Each thread's lists serve game after game: no allocation per game.
  thread_local std::vector<std::string_view> Words;
  thread_local std::vector<LayoutWordRec> Measured;
  thread_local std::vector<uint8_t> Breaks;
  Words.clear();
  Measured.clear();
  LayoutScanRec Scan;
  const auto Add = [&](std::string_view W) {
    Words.push_back(W);
    Measured.push_back(ClassifyLayoutWord(W, Scan));
  };
  while (NextLine(Line) && !Line.empty()) {
    for (size_t W = 0; W < Line.size();) {
      size_t E = Line.find(' ', W);
      if (E == std::string_view::npos) E = Line.size();
      if (E > W) {
        std::string_view Word = Line.substr(W, E - W);
        const bool Top = !Scan.InComment && Scan.Depth == 0;
        if (Top && Word[0] == ';') {
          Add(Line.substr(W));
          break;
        }
        // Black's numbers left out, but the first word's ("12... e5" opens the game).
        if (Top && !Rule.BlackNumbers && !Words.empty() && IsBlackNumberWord(Word)) {
          W = E + 1;
          continue;
        }
        const size_t Glued = Top && Rule.SpacedNumbers ? GluedNumberLength(Word) : 0;
        if (Glued) {
          Add(Word.substr(0, Glued));
          Word.remove_prefix(Glued);
        }
        Add(Word);
      }
      W = E + 1;
    }
  }
  if (Words.empty()) {
    AppendLines(Out, End, Rule.GameGap);
    return;
  }
  AppendLines(Out, End, Rule.TagGap);
  // The result stands after ResultGap blanks, which the line's width counts.
  const bool Result = IsResultWord(Words.back());
  if (Result) Measured.back().Len += Rule.ResultGap - 1u;
  FindLineBreaks(Measured, Rule, Breaks);
  for (size_t K = 0; K < Words.size(); ++K) {
    if (K > 0 && Breaks[K]) {
      Out += End;
    } else if (K > 0) {
      Out.append(Result && K + 1 == Words.size() ? Rule.ResultGap : 1u, ' ');
    }
    Out += Words[K];
  }
  Out += End;
  AppendLines(Out, End, Rule.GameGap);
}
