#include "core/codec/layout_plain_game.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "core/codec/ends_with_result.h"
#include "core/codec/restore_game.h"

namespace {

bool IsSeparator(char C) { return C == ' ' || C == '\r' || C == '\n'; }
bool IsLetter(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }

// A move as the plain path keeps it whole: no comment, variation, glyph, escape or number
// can begin in it, so the line breaking sees a move and nothing else.
bool IsPlainMove(std::string_view W) {
  if (W.empty() || !IsLetter(W[0])) return false;
  for (const char C : W)
    if (!IsLetter(C) && !(C >= '0' && C <= '9') && C != '-' && C != '=' && C != '+' && C != '#')
      return false;
  return true;
}

// A word of the laid-out move text: White's move number when Number > 0 (glued to Text, or
// standing alone when Text is empty), then Text.
struct PlainWordRec {
  uint32_t Number;
  std::string_view Text;
};

// The digits of N and its ".", into To; their count.
size_t WriteNumber(uint32_t N, char* To) {
  char* End = std::to_chars(To, To + 12, N).ptr;
  *End++ = '.';
  return size_t(End - To);
}

// Each thread's buffers serve game after game: only grown, never shrunk.
struct PlainScratchRec {
  std::vector<std::string_view> Raw;
  std::vector<PlainWordRec> Words;
  std::vector<LayoutWordRec> Measured;
  LineUnitsRec Units;
  std::vector<uint8_t> Breaks;
};

// The moves of Text as ReadDecodedMainLine reads them, made into the words RenderByRule
// breaks into lines (the numbers White's moves are given back, apart when Spaced), with what
// each is to the line breaking. False when a word is no plain move.
bool ReadPlainWords(std::string_view Text, bool Spaced, PlainScratchRec& S,
                    std::string_view& Result) {
  S.Raw.clear();
  for (size_t I = 0; I < Text.size();) {
    while (I < Text.size() && IsSeparator(Text[I])) ++I;
    const size_t Start = I;
    while (I < Text.size() && !IsSeparator(Text[I])) ++I;
    if (I > Start) S.Raw.push_back(Text.substr(Start, I - Start));
  }
  Result = {};
  size_t Count = S.Raw.size();
  if (Count > 0 && IsResult(S.Raw[Count - 1])) Result = S.Raw[--Count];
  S.Words.clear();
  S.Measured.clear();
  uint32_t Plies = 0;
  char Number[16];
  for (size_t W = 0; W < Count; ++W) {
    std::string_view Word = S.Raw[W];
    const bool White = Plies % 2 == 0;
    if (White) {
      // Only the number the decoder puts before this move is taken off.
      const std::string_view Expected(Number, WriteNumber(Plies / 2 + 1, Number));
      if (Word.starts_with(Expected)) {
        Word.remove_prefix(Expected.size());
        if (Word.empty()) continue;
      }
    }
    if (!IsPlainMove(Word)) return false;
    ++Plies;
    LayoutWordRec M;
    M.Len = uint32_t(Word.size());
    if (!White) {
      M.Ply = true;
      S.Words.push_back({0, Word});
      S.Measured.push_back(M);
      continue;
    }
    const uint32_t N = (Plies + 1) / 2;
    LayoutWordRec Num;
    Num.Number = Num.Ply = true;
    Num.Len = uint32_t(WriteNumber(N, Number));
    if (Spaced) {
      S.Words.push_back({N, {}});
      S.Measured.push_back(Num);
      S.Words.push_back({0, Word});
      S.Measured.push_back(M);  // the move after its number begins no ply
    } else {
      Num.Len += M.Len;
      S.Words.push_back({N, Word});
      S.Measured.push_back(Num);
    }
  }
  if (!Result.empty()) {
    LayoutWordRec R;
    R.Len = uint32_t(Result.size());
    R.Ply = true;
    S.Words.push_back({0, Result});
    S.Measured.push_back(R);
  }
  return true;
}

}  // namespace

bool LayOutPlainGame(std::string_view Tags, std::string_view Moves, const LayoutRuleRec& Rule,
                     std::string& Out) {
  if (MayHoldAnnotationTag(Tags)) return false;
  while (!Tags.empty() && (Tags.back() == '\r' || Tags.back() == '\n' || Tags.back() == ' '))
    Tags.remove_suffix(1);
  // An empty line would end the tag lines where the plain path reads them.
  if (Tags.starts_with("\r\n") || Tags.find("\r\n\r\n") != std::string_view::npos) return false;
  thread_local PlainScratchRec S;
  std::string_view Result;
  if (!ReadPlainWords(Moves, Rule.SpacedNumbers, S, Result)) return false;
  if (!Result.empty() && !IsResultWord(Result)) return false;

  const std::string_view End = LineEndText(Rule.LineEnd);
  if (Rule.LineEnd == LineEndKind::CrLf) {
    Out += Tags;
    if (!Tags.empty()) Out += End;
  } else {
    for (size_t P = 0; P < Tags.size();) {
      size_t E = Tags.find("\r\n", P);
      if (E == std::string_view::npos) E = Tags.size();
      Out.append(Tags, P, E - P);
      Out += End;
      P = E + 2;
    }
  }
  const auto Lines = [&](unsigned Count) {
    for (unsigned I = 0; I < Count; ++I) Out += End;
  };
  const size_t N = S.Words.size();
  if (N == 0) {
    Lines(Rule.GameGap);
    return true;
  }
  Lines(Rule.TagGap);
  // The result stands after ResultGap blanks, which the line's width counts.
  if (!Result.empty()) S.Measured.back().Len += Rule.ResultGap - 1u;
  FindLineUnits(S.Measured, Rule.Unit, S.Units);
  FindLineBreaks(S.Measured, S.Units, Rule, S.Breaks);
  char Number[16];
  for (size_t K = 0; K < N; ++K) {
    if (K > 0 && S.Breaks[K]) {
      Out += End;
    } else if (K > 0) {
      Out.append(!Result.empty() && K + 1 == N ? Rule.ResultGap : 1u, ' ');
    }
    const PlainWordRec& W = S.Words[K];
    if (W.Number) Out.append(Number, WriteNumber(W.Number, Number));
    Out += W.Text;
  }
  Out += End;
  Lines(Rule.GameGap);
  return true;
}
