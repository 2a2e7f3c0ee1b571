#include "core/codec/layout_plain_game.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "core/codec/ends_with_result.h"
#include "core/codec/restore_game.h"

namespace {

constexpr bool IsSeparator(char C) { return C == ' ' || C == '\r' || C == '\n'; }
constexpr bool IsLetter(char C) { return uint8_t((C | 0x20) - 'a') < 26; }

// What each byte is to the reading of a plain game's move text: a byte of a move (a
// letter, a digit, "-=+#": no comment, variation, glyph or escape can begin in such a
// word, so the line breaking sees a move and nothing else), a separator, or neither.
enum ByteKind : uint8_t { Other, MoveByte, Separator };
constexpr std::array<uint8_t, 256> ByteKinds = [] {
  std::array<uint8_t, 256> K{};
  for (int C = 0; C < 256; ++C) {
    if (IsLetter(char(C)) || (C >= '0' && C <= '9') || C == '-' || C == '=' || C == '+' ||
        C == '#')
      K[C] = MoveByte;
    if (IsSeparator(char(C))) K[C] = Separator;
  }
  return K;
}();

// A move number's text, "12.", counted up in place.
struct NumberText {
  char Text[24] = {'1', '.'};
  uint32_t Len = 2;
  bool Begins(const char* W) const {
    for (uint32_t I = 0; I < Len; ++I)
      if (W[I] != Text[I]) return false;
    return true;
  }
  void Next() {
    size_t I = Len - 1;  // before the dot
    while (I > 0 && Text[I - 1] == '9') Text[--I] = '0';
    if (I == 0) {
      std::memmove(Text + 1, Text, Len);
      Text[0] = '1';
      ++Len;
    } else {
      ++Text[I - 1];
    }
  }
};

// A word of the laid-out move text: its move number (the unit's), or Text, or both glued.
struct PieceRec {
  const char* Text;
  uint32_t Len;    // of Text
  uint32_t Width;  // what the line breaking counts
  bool Number;     // the unit's move number first
  bool Result;
};

// The words of one unit of the rule's line breaking (layout_rule.h FindLineUnits), held until
// the unit is whole, then broken into lines as FindLineBreaks breaks them and written.
struct PlainWriterRec {
  PlainWriterRec(const LayoutRuleRec& Rule, char* Out)
      : Rule(Rule), End(LineEndText(Rule.LineEnd)), Out(Out) {}
  const LayoutRuleRec& Rule;
  const std::string_view End;  // the rule's line end
  char* Out;
  PieceRec Unit[4];
  uint32_t Count = 0;
  NumberText UnitNumber;  // when a piece of the unit has its number
  size_t Width = 0;       // of the line so far
  bool Any = false;       // a word written

  void Put(const char* P, size_t N) {
    // Words are short: copies of fixed size, which need no call, for most.
    if (N >= 4 && N <= 8) {
      std::memcpy(Out, P, 4);
      std::memcpy(Out + N - 4, P + N - 4, 4);
    } else if (N < 4) {
      for (size_t I = 0; I < N; ++I) Out[I] = P[I];
    } else {
      std::memcpy(Out, P, N);
    }
    Out += N;
  }
  void Lines(unsigned N) {
    for (unsigned I = 0; I < N; ++I) Put(End.data(), End.size());
  }
  // Piece W after a line end (Break) or its blanks.
  void Piece(const PieceRec& W, bool Break) {
    if (!Any) {
      Lines(Rule.TagGap);
      Any = true;
    } else if (Break) {
      Put(End.data(), End.size());
    } else {
      *Out++ = ' ';
      if (W.Result)
        for (unsigned B = 1; B < Rule.ResultGap; ++B) *Out++ = ' ';
    }
    if (W.Number) Put(UnitNumber.Text, UnitNumber.Len);
    Put(W.Text, W.Len);
  }
  void Flush() {
    if (Count == 1) {  // every unit but whole moves' and spaced numbers' plies
      const size_t Len = Unit[0].Width;
      const bool Break = Rule.Wrap > 0 && Width > 0 &&
                         (Rule.BreakAfter ? Width >= Rule.Wrap : Width + 1 + Len > Rule.Wrap);
      if (Break) Width = 0;
      Width += (Width > 0) + Len;
      Piece(Unit[0], Break);
      Count = 0;
      return;
    }
    for (uint32_t K = 0; K < Count;) {
      size_t Len = Count - 1 - K;
      for (uint32_t I = K; I < Count; ++I) Len += Unit[I].Width;
      const bool Break =
          Rule.Wrap > 0 && Width > 0 && (Rule.BreakAfter ? Width >= Rule.Wrap : Width + 1 + Len > Rule.Wrap);
      if (Break) Width = 0;
      uint32_t Stop = Count;
      // A unit longer than a line is laid out word by word.
      if (Rule.Wrap > 0 && !Rule.BreakAfter && Width + Len > Rule.Wrap && Count - K > 1) {
        Stop = K + 1;
        Len = Unit[K].Width;
      }
      Width += (Width > 0) + Len;
      for (uint32_t I = K; I < Stop; ++I) Piece(Unit[I], I == K && Break);
      K = Stop;
    }
    Count = 0;
  }
  void Add(const PieceRec& P) { Unit[Count++] = P; }
};

}  // namespace

bool LayOutPlainGame(std::string_view Tags, std::string_view Moves, const LayoutRuleRec& Rule,
                     char* const Out, size_t& Len) {
  if (MayHoldAnnotationTag(Tags)) return false;
  while (!Tags.empty() && (Tags.back() == '\r' || Tags.back() == '\n' || Tags.back() == ' '))
    Tags.remove_suffix(1);
  // An empty line would end the tag lines where the plain path reads them.
  if (Tags.starts_with("\r\n") || Tags.find("\r\n\r\n") != std::string_view::npos) return false;
  PlainWriterRec W(Rule, Out);
  if (Rule.LineEnd == LineEndKind::CrLf) {
    W.Put(Tags.data(), Tags.size());
    if (!Tags.empty()) W.Put(W.End.data(), W.End.size());
  } else {
    for (size_t P = 0; P < Tags.size();) {
      size_t E = Tags.find("\r\n", P);
      if (E == std::string_view::npos) E = Tags.size();
      W.Put(Tags.data() + P, E - P);
      W.Put(W.End.data(), W.End.size());
      P = E + 2;
    }
  }

  // The moves as ReadDecodedMainLine reads them: the decoder's number before White's move
  // taken off, then given back by the layout, apart from its move when the rule spaces it.
  const LayoutRuleRec::UnitKind Unit = Rule.Unit;
  const bool Spaced = Rule.SpacedNumbers;
  NumberText Number;  // White's next move's
  bool White = true;
  const char* P = Moves.data();
  const char* const Stop = P + Moves.size();
  for (;;) {
    while (P < Stop && IsSeparator(*P)) ++P;
    if (P == Stop) break;
    const char* Word = P;
    // Only a word that begins with a digit is a number or a result.
    if (uint8_t(*P - '0') < 10) {
      if (White && size_t(Stop - P) >= Number.Len && Number.Begins(P)) {
        P += Number.Len;
        // The number stood alone: its move is the next word.
        if (P == Stop || ByteKinds[uint8_t(*P)] == Separator) continue;
        Word = P;
      } else {
        while (P < Stop && !IsSeparator(*P)) ++P;
        const std::string_view Last(Word, size_t(P - Word));
        while (P < Stop && IsSeparator(*P)) ++P;
        if (P < Stop || !IsResult(Last)) return false;  // a result inside is no move
        if (Unit != LayoutRuleRec::Moves) W.Flush();
        W.Add({Last.data(), uint32_t(Last.size()), uint32_t(Last.size()) + Rule.ResultGap - 1u,
               false, true});
        break;
      }
    }
    if (!IsLetter(*Word)) return false;
    while (P < Stop && ByteKinds[uint8_t(*P)] == MoveByte) ++P;
    if (P < Stop && ByteKinds[uint8_t(*P)] != Separator) return false;
    const size_t WordLen = size_t(P - Word);
    const uint32_t L = uint32_t(WordLen);
    if (!White) {
      if (Unit != LayoutRuleRec::Moves) W.Flush();
      W.Add({Word, L, L, false, false});
      Number.Next();
      White = true;
      continue;
    }
    // A unit begins at White's move under every kind of unit.
    W.Flush();
    W.UnitNumber = Number;
    if (Spaced) {
      W.Add({Word, 0, Number.Len, true, false});
      if (Unit == LayoutRuleRec::Words || Unit == LayoutRuleRec::Comments) W.Flush();
      W.Add({Word, L, L, false, false});
    } else {
      W.Add({Word, L, Number.Len + L, true, false});
    }
    White = false;
  }
  W.Flush();
  if (W.Any) W.Put(W.End.data(), W.End.size());
  W.Lines(Rule.GameGap);
  Len = size_t(W.Out - Out);
  return true;
}
