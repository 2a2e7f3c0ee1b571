#include "core/packer/pgn_text_lines.h"

#include <cstdint>
#include <cstring>

#include "core/codec/tag_pairs.h"
#include "core/codec/moves_after_tags.h"

namespace {
constexpr char Cr = 13;
constexpr char Lf = 10;
constexpr char CtrlZ = 26;

bool IsBlank(char C) { return C == ' ' || C == '\t' || C == CtrlZ; }

// The first CR or LF in Data from P up to Limit, or Limit: eight bytes at a time, the byte
// itself found in the first word that holds one.
size_t FindLineEnd(std::string_view Data, size_t P, size_t Limit) {
  constexpr uint64_t Ones = 0x0101010101010101;
  constexpr uint64_t Highs = 0x8080808080808080;
  for (; P + sizeof(uint64_t) <= Limit; P += sizeof(uint64_t)) {
    uint64_t W;
    std::memcpy(&W, Data.data() + P, sizeof W);
    const uint64_t IsCr = W ^ (Ones * uint8_t(Cr));
    const uint64_t IsLf = W ^ (Ones * uint8_t(Lf));
    // A word with a zero byte in IsCr or IsLf holds a line end; no word without one passes.
    if ((((IsCr - Ones) & ~IsCr) | ((IsLf - Ones) & ~IsLf)) & Highs) break;
  }
  while (P < Limit && Data[P] != Cr && Data[P] != Lf) ++P;
  return P;
}

}  // namespace

bool CutPgnLine(std::string_view Data, size_t Pos, size_t Limit, bool AtEnd, PgnLineRec& Line) {
  const size_t P = FindLineEnd(Data, Pos, Limit);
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
  CleanLineInto(Line, Out);
  return Out;
}

void CleanLineInto(std::string_view Line, std::string& Out) {
  Out.clear();
  Out.reserve(Line.size());
  bool PrevBlank = true;  // blanks at the start are dropped
  for (char C : Line) {
    if (C == '\t') C = ' ';
    if (C == ' ' && PrevBlank) continue;
    Out += C;
    PrevBlank = C == ' ';
  }
  if (!Out.empty() && Out.back() == ' ') Out.pop_back();
}
