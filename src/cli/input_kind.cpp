#include "cli/input_kind.h"

#include "core/vorlane.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

enum class Match { No, Partial, Whole };

// Whether Head begins with Pattern (Whole), or is a shorter start of it (Partial).
Match MatchStart(std::string_view Head, std::string_view Pattern) {
  const size_t N = Head.size() < Pattern.size() ? Head.size() : Pattern.size();
  if (Head.substr(0, N) != Pattern.substr(0, N)) return Match::No;
  return N == Pattern.size() ? Match::Whole : Match::Partial;
}

constexpr InputHeadRec Of(InputKind Kind) { return InputHeadRec{Kind, {}}; }

bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\v' || C == '\f'; }
bool IsLineEnd(char C) { return C == '\n' || C == '\r'; }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsFile(char C) { return C >= 'a' && C <= 'h'; }
bool IsRank(char C) { return C >= '1' && C <= '8'; }
bool IsPiece(char C) { return C == 'K' || C == 'Q' || C == 'R' || C == 'B' || C == 'N'; }
// What may follow a word of move text: a blank, a line end, a comment or a variation.
bool EndsWord(char C) { return IsBlank(C) || IsLineEnd(C) || C == '{' || C == ';' || C == '('; }

// A move in standard notation: [piece] [file] [rank] [x] square [=piece], or castling, then
// any of "+", "#", "!", "?".
bool IsSanMove(std::string_view W) {
  while (!W.empty() && (W.back() == '+' || W.back() == '#' || W.back() == '!' || W.back() == '?'))
    W.remove_suffix(1);
  if (W == "O-O" || W == "O-O-O" || W == "0-0" || W == "0-0-0") return true;
  size_t I = 0;
  if (I < W.size() && IsPiece(W[I])) ++I;
  // The promotion comes last: take it off, then the square before it.
  if (W.size() >= I + 4 && IsPiece(W.back()) && W[W.size() - 2] == '=')
    W.remove_suffix(2);
  else if (W.size() >= I + 3 && IsPiece(W.back()) && IsRank(W[W.size() - 2]))
    W.remove_suffix(1);
  if (W.size() < I + 2 || !IsFile(W[W.size() - 2]) || !IsRank(W.back())) return false;
  std::string_view From = W.substr(I, W.size() - 2 - I);  // what stands before the square
  if (!From.empty() && From.back() == 'x') From.remove_suffix(1);
  if (!From.empty() && IsFile(From.front())) From.remove_prefix(1);
  if (!From.empty() && IsRank(From.front())) From.remove_prefix(1);
  return From.empty();
}

// The first word of move text at Head[At]: PGN or not, or NeedMore when it runs to the end
// of Head before the input's end.
InputKind FirstWordKind(std::string_view Head, size_t At, bool AtEnd) {
  size_t End = At;
  while (End < Head.size() && !EndsWord(Head[End])) ++End;
  const std::string_view W = Head.substr(At, End - At);
  size_t Digits = 0;
  while (Digits < W.size() && IsDigit(W[Digits])) ++Digits;
  // A move number, "1." or "12...", with or without its move after it.
  if (Digits > 0 && Digits < W.size() && W[Digits] == '.') return InputKind::Pgn;
  // A word that no move, move number or result begins with is told at once: a typed answer
  // needs no more of it.
  const char First = W.empty() ? ' ' : W.front();
  if (!IsDigit(First) && !IsPiece(First) && !IsFile(First) && First != 'O' && First != '*')
    return InputKind::Other;
  if (End == Head.size() && !AtEnd) return InputKind::NeedMore;
  if (W == "*" || W == "1-0" || W == "0-1" || W == "1/2-1/2") return InputKind::Pgn;
  return IsSanMove(W) ? InputKind::Pgn : InputKind::Other;
}

// The kind of the text from At: its first line that is not blank, empty or an escape line.
InputKind TextKind(std::string_view Head, size_t At, bool AtEnd) {
  bool LineStart = true;
  while (At < Head.size()) {
    const char C = Head[At];
    if (IsLineEnd(C)) {
      LineStart = true;
      ++At;
      continue;
    }
    if (IsBlank(C)) {
      LineStart = false;
      ++At;
      continue;
    }
    if (C == '%' && LineStart) {  // an escape line, passed over as readers of PGN do
      while (At < Head.size() && !IsLineEnd(Head[At])) ++At;
      continue;
    }
    if (C == '[' || C == '{' || C == ';') return InputKind::Pgn;
    return FirstWordKind(Head, At, AtEnd);
  }
  return AtEnd ? InputKind::Blank : InputKind::NeedMore;
}

}  // namespace

InputHeadRec RecogniseInput(std::string_view Head, bool AtEnd) {
  const StreamHeadRec Stream = StreamKindOf(Head);
  if (Stream.Kind != StreamKind::Plain) {
    // An archive's opening frame is a skippable frame of its own: told once it is whole.
    const bool MayBeArchive = Stream.Kind == StreamKind::Zstd &&
                              OpeningFrame().starts_with(Head.substr(0, OpeningFrameBytes));
    if (MayBeArchive && Head.size() < OpeningFrameBytes && !AtEnd) return Of(InputKind::NeedMore);
    if (MayBeArchive && BeginsWithOpeningFrame(Head)) return Of(InputKind::Archive);
    return InputHeadRec{InputKind::Compressed, StreamKindName(Stream.Kind), Stream.Kind};
  }
  bool Partial = Stream.MayBeMore;
  // The version line, ended by its line end (or by a cut right after it).
  const std::string_view Version(VersionTag, VersionTagLen);
  const Match Packed = MatchStart(Head, Version);
  if (Packed == Match::Whole && Head.size() == Version.size()) {
    if (AtEnd) return Of(InputKind::Packed);
    Partial = true;
  } else if (Packed == Match::Whole && IsLineEnd(Head[Version.size()])) {
    return Of(InputKind::Packed);
  }
  Partial = Partial || Packed == Match::Partial;
  const Match Mark = MatchStart(Head, ByteOrderMark);
  Partial = Partial || Mark == Match::Partial;
  // A start that a magic number may still take is told only once it is known not to.
  if (Partial && !AtEnd) return Of(InputKind::NeedMore);
  return Of(TextKind(Head, Mark == Match::Whole ? ByteOrderMark.size() : 0, AtEnd));
}

InputHeadRec RecogniseFirstBytes(const ReadInputStart& Read) {
  for (size_t N = 1;;) {
    bool AtEnd = false;
    std::string_view Head = Read(N, AtEnd);
    // The same bytes decide however the reads cut them.
    if (Head.size() > InputHeadBytes) {
      Head = Head.substr(0, InputHeadBytes);
      AtEnd = false;
    }
    const InputHeadRec R = RecogniseInput(Head, AtEnd);
    if (R.Kind != InputKind::NeedMore || AtEnd || Head.size() >= InputHeadBytes) return R;
    N = Head.size() + 1;
  }
}
