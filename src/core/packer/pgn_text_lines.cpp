#include "core/packer/pgn_text_lines.h"

#include "core/codec/tag_pairs.h"
#include "core/codec/moves_after_tags.h"

namespace {
constexpr char Cr = 13;
constexpr char Lf = 10;
constexpr char CtrlZ = 26;

bool IsBlank(char C) { return C == ' ' || C == '\t' || C == CtrlZ; }

}  // namespace

bool CutPgnLine(std::string_view Data, size_t Pos, size_t Limit, bool AtEnd, PgnLineRec& Line) {
  size_t P = Pos;
  while (P < Limit && Data[P] != Cr && Data[P] != Lf) ++P;
  Line.Begin = Pos;
  Line.End = P;
  if (P == Limit) {
    Line.Next = P;
    return AtEnd;
  }
  // A CR and an LF together, in either order, are one line end: the byte after the first
  // must be seen before the line is known to end there.
  const char Partner = Data[P] == Cr ? Lf : Cr;
  if (P + 1 == Limit && !AtEnd) return false;
  Line.Next = P + 1 < Limit && Data[P + 1] == Partner ? P + 2 : P + 1;
  return true;
}

bool IsBlankLine(std::string_view Line) { return LineText(Line).empty(); }

std::string_view LineText(std::string_view Line) {
  size_t I = 0;
  while (I < Line.size() && IsBlank(Line[I])) ++I;
  return Line.substr(I);
}

bool EndsTagSection(std::string_view Line) {
  const std::string_view T = LineText(Line);
  if (T.empty()) return false;
  return OpensMoveText(T[0]);
}

size_t MovesInTagLine(std::string_view Line) {
  const std::string_view T = LineText(Line);
  if (!T.starts_with('[')) return std::string_view::npos;
  if (!TextAfterBracket(T)) return std::string_view::npos;  // most lines: pairs alone
  const std::vector<TagPairRec> Pairs = FindTagPairs(T);
  // Tag pairs alone up to the move text: with other text among them the line is text of the
  // tag section, as the unpacker writes a line of text after a tag.
  size_t At = 0;
  for (const TagPairRec& P : Pairs) {
    while (At < P.Begin && IsBlank(T[At])) ++At;
    if (At != P.Begin) return std::string_view::npos;
    At = P.End;
  }
  if (Pairs.empty()) return std::string_view::npos;
  while (At < T.size() && IsBlank(T[At])) ++At;
  const std::string_view Rest = T.substr(At);
  if (!BeginsMovesAfterTags(Rest)) return std::string_view::npos;
  return size_t(T.data() - Line.data()) + At;
}

std::string CleanedLine(std::string_view Line) {
  std::string Out;
  Out.reserve(Line.size());
  bool PrevBlank = true;  // blanks at the start are dropped
  for (char C : Line) {
    if (C == '\t') C = ' ';
    if (C == ' ' && PrevBlank) continue;
    Out += C;
    PrevBlank = C == ' ';
  }
  if (!Out.empty() && Out.back() == ' ') Out.pop_back();
  return Out;
}
