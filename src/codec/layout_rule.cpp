#include "codec/layout_rule.h"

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

void AppendLines(std::string& Out, std::string_view End, unsigned Count) {
  for (unsigned I = 0; I < Count; ++I) Out += End;
}

}  // namespace

uint64_t LayoutRuleCode(const LayoutRuleRec& R) {
  return uint64_t(R.LineEnd) | uint64_t(R.TagGap) << 2 | uint64_t(R.GameGap) << 4 |
         uint64_t(R.SpacedNumbers) << 6 | uint64_t(R.WholeMoves) << 7 | uint64_t(R.BreakAfter) << 8 | uint64_t(R.ResultGap) << 9 |
         uint64_t(R.Wrap) << 11;
}

bool LayoutRuleFromCode(uint64_t Code, LayoutRuleRec& R) {
  if ((Code >> 11) > MaxLayoutWrap || (Code >> 9 & 3) == 0) return false;
  R.LineEnd = LineEndKind(Code & 3);
  R.TagGap = uint8_t(Code >> 2 & 3);
  R.GameGap = uint8_t(Code >> 4 & 3);
  R.SpacedNumbers = (Code >> 6 & 1) != 0;
  R.WholeMoves = (Code >> 7 & 1) != 0;
  R.BreakAfter = (Code >> 8 & 1) != 0;
  R.ResultGap = uint8_t(Code >> 9 & 3);
  R.Wrap = uint32_t(Code >> 11);
  return true;
}

std::string_view LineEndText(LineEndKind Kind) {
  switch (Kind) {
    case LineEndKind::Lf: return "\n";
    case LineEndKind::Cr: return "\r";
    case LineEndKind::LfCr: return "\n\r";
    case LineEndKind::CrLf: break;
  }
  return CrLf;
}

bool IsResultWord(std::string_view W) {
  return W == "1-0" || W == "0-1" || W == "1/2-1/2" || W == "*";
}

bool IsMoveNumberWord(std::string_view Word) {
  size_t P = 0;
  while (P < Word.size() && Word[P] >= '0' && Word[P] <= '9') ++P;
  return P > 0 && P < Word.size() && Word[P] == '.';
}

void FindLineBreaks(const std::vector<LayoutWordRec>& Words, const LayoutRuleRec& Rule,
                    std::vector<bool>& Breaks) {
  Breaks.assign(Words.size(), false);
  if (Rule.Wrap == 0) return;
  size_t Width = 0;
  for (size_t K = 0; K < Words.size();) {
    // The next unit: one word, or with WholeMoves a move number and the words up to the next.
    size_t End = K + 1, Len = Words[K].Len;
    if (Rule.WholeMoves && Words[K].Number) {
      while (End < Words.size() && !Words[End].Number) Len += 1 + Words[End++].Len;
    }
    if (Rule.BreakAfter) {
      if (Width >= Rule.Wrap) {
        Breaks[K] = true;
        Width = 0;
      }
      Width += (Width > 0) + Len;
      K = End;
      continue;
    }
    if (Width > 0 && Width + 1 + Len > Rule.Wrap) {
      Breaks[K] = true;
      Width = 0;
    }
    // A unit longer than a line is laid out word by word.
    if (Width + Len > Rule.Wrap && End > K + 1) {
      End = K + 1;
      Len = Words[K].Len;
    }
    Width += (Width > 0) + Len;
    K = End;
  }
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
  std::vector<std::string_view> Words;
  while (NextLine(Line) && !Line.empty()) {
    for (size_t W = 0; W < Line.size();) {
      size_t E = Line.find(' ', W);
      if (E == std::string_view::npos) E = Line.size();
      if (E > W) {
        const std::string_view Word = Line.substr(W, E - W);
        const size_t Glued = Rule.SpacedNumbers ? GluedNumberLength(Word) : 0;
        if (Glued) {
          Words.push_back(Word.substr(0, Glued));
          Words.push_back(Word.substr(Glued));
        } else {
          Words.push_back(Word);
        }
      }
      W = E + 1;
    }
  }
  if (Words.empty()) {
    AppendLines(Out, End, Rule.GameGap);
    return;
  }
  AppendLines(Out, End, Rule.TagGap);
  std::vector<LayoutWordRec> Measured;
  Measured.reserve(Words.size());
  for (const std::string_view W : Words) Measured.push_back({uint32_t(W.size()), IsMoveNumberWord(W)});
  // The result stands after ResultGap blanks, which the line's width counts.
  const bool Result = IsResultWord(Words.back());
  if (Result) Measured.back().Len += Rule.ResultGap - 1u;
  std::vector<bool> Breaks;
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
