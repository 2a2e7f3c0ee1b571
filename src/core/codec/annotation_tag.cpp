// The extra tag's value: a header of fields, then the interludes as a stream in which a comment
// shape seen before costs only its values. The grammar is in docs/formats.md, "The annotation
// tag".
#include "core/codec/annotation_tag.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <unordered_map>

#include "core/codec/annotation_alphabet.h"
#include "core/codec/annotation_values.h"
#include "core/codec/engine_comment_values.h"

namespace {

constexpr size_t MaxLine = 255;
// Bounds a reader holds Data to, so that a few bytes cannot ask for gigabytes: far above what
// a game of one record (4997 bytes) can carry; the packer checks a longer game against them.
constexpr uint64_t MaxInterludes = 1 << 16;
constexpr size_t MaxTextBytes = 1 << 24;  // interludes, exact tags and spellings together
constexpr uint64_t MaxIndex = 1 << 20;    // an exact tag's index, a spelling's ply

constexpr char FieldFirstMove = 'S';
constexpr char FieldBlackFirst = 'B';
constexpr char FieldUnknownResult = 'U';
constexpr char FieldWholeSeconds = 'C';
constexpr char FieldEvalPlus = 'P';
constexpr char FieldEvalTwoDecimals = 'D';
constexpr char FieldExactTag = 'T';
constexpr char FieldSpelling = 'M';
constexpr char FieldInterludes = '|';

// The comment shapes of the servers' exports, known to every game as templates 0 to 3 (in
// escaped form): a game that writes one of them needs no text of its own.
constexpr std::string_view BuiltInTemplates[] = {
    "{~5B%clk_~c~5D}",
    "{_~5B%clk_~c~5D_}",
    "{_~5B%eval_~e~5D_}",
    "{_~5B%eval_~e~5D_~5B%clk_~c~5D_}",
};

// A template: text, then a value, then text ..., the last segment with no value (Slot 0).
struct Segment {
  std::string Literal;
  char Slot = 0;
};
using Template = std::vector<Segment>;

// The game-wide state that values are coded against, the same for writer and reader.
struct ValueState {
  bool WholeSeconds = false;  // clocks in seconds, else in tenths
  EvalForm Form;
  bool BlackFirst = false;
  bool HaveClock[2] = {};
  int64_t Clock[2] = {};  // each side's last clock, in the game's unit
  int64_t Eval = 0;       // the last evaluation that was not a mate
  EngineValueState Engine;

  // The side whose move interlude K follows: K = 1 is the first move's.
  int SideOf(size_t K) const { return int((K + 1 + (BlackFirst ? 1 : 0)) % 2); }
  // A side's first clock is coded against the other side's last one: both start alike.
  int64_t PreviousClock(int Side) const {
    if (HaveClock[Side]) return Clock[Side];
    return HaveClock[1 - Side] ? Clock[1 - Side] : 0;
  }
  void SetClock(int Side, int64_t V) {
    HaveClock[Side] = true;
    Clock[Side] = V;
  }
  int64_t ClockUnit() const { return WholeSeconds ? 10 : 1; }
};

// Where the coded values stand in an interlude: the text between "[%clk " and "]", etc.
struct Spot {
  char Slot;
  size_t Begin, End;
};

// Appends the spots of the server forms in Text to Spots.
void FindSpots(std::string_view Text, std::vector<Spot>& Spots) {
  static constexpr struct {
    std::string_view Marker;
    char Slot;
  } Markers[] = {{"[%clk ", SlotClock}, {"[%eval ", SlotEval}, {"[%emt ", SlotMoveTime}};
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] != '[') continue;
    for (const auto& M : Markers) {
      if (Text.substr(I, M.Marker.size()) != M.Marker) continue;
      const size_t Begin = I + M.Marker.size();
      const size_t End = Text.find(']', Begin);
      if (End != std::string_view::npos && End > Begin) {
        Spots.push_back({M.Slot, Begin, End});
        I = End;
      }
      break;
    }
  }
}

// Appends to Spots the spots of Text in order: those of the server forms and those of engine
// comments that stand apart from them.
void AllSpots(std::string_view Text, std::vector<Spot>& Spots) {
  const size_t First = Spots.size();
  FindSpots(Text, Spots);
  const size_t Marked = Spots.size();
  for (const EngineSpot& E : FindEngineSpots(Text)) {
    bool Apart = true;
    for (size_t I = First; I < Marked; ++I)
      Apart = Apart && (E.End <= Spots[I].Begin || E.Begin >= Spots[I].End);
    if (Apart) Spots.push_back({E.Slot, E.Begin, E.End});
  }
  std::sort(Spots.begin() + std::ptrdiff_t(First), Spots.end(),
            [](const Spot& A, const Spot& B) { return A.Begin < B.Begin; });
}

// Every interlude's spots, found once for the choice of forms and for the coding: those of
// interlude K are Spots[From[K]] up to Spots[From[K + 1]].
struct GameSpotsRec {
  std::vector<Spot> Spots;
  std::vector<size_t> From;
  std::span<const Spot> Of(size_t K) const {
    return std::span<const Spot>(Spots).subspan(From[K], From[K + 1] - From[K]);
  }
};

GameSpotsRec FindGameSpots(const GameAnnotations& A) {
  GameSpotsRec G;
  G.From.reserve(A.Interludes.size() + 1);
  G.From.push_back(0);
  for (const std::string& Text : A.Interludes) {
    AllSpots(Text, G.Spots);
    G.From.push_back(G.Spots.size());
  }
  return G;
}

EvalForm FormNumber(int F) { return EvalForm{(F & 1) != 0, (F & 2) != 0}; }

// The forms that let the most of the game's values be coded.
void ChooseForms(const GameAnnotations& A, const GameSpotsRec& G, ValueState& S) {
  bool AnyTenths = false;
  int Fits[4] = {};
  for (size_t K = 0; K < A.Interludes.size(); ++K) {
    const std::string& Text = A.Interludes[K];
    for (const Spot& P : G.Of(K)) {
      const std::string_view Token = std::string_view(Text).substr(P.Begin, P.End - P.Begin);
      int64_t Tenths = 0;
      EvalValue E;
      if (P.Slot == SlotClock && ParseClock(Token, false, Tenths) && Tenths % 10 != 0)
        AnyTenths = true;
      if (P.Slot == SlotEval)
        for (int F = 0; F < 4; ++F) Fits[F] += ParseEval(Token, FormNumber(F), E);
    }
  }
  S.WholeSeconds = !AnyTenths;
  int Best = 0;
  for (int F = 1; F < 4; ++F)
    if (Fits[F] > Fits[Best]) Best = F;
  S.Form = FormNumber(Best);
}

// The value at a spot as the number the stream holds, updating S; false when its text is not
// one the renderer writes, so that it stays text.
bool CodeValue(char Slot, std::string_view Token, size_t K, ValueState& S, uint64_t& N) {
  int64_t Tenths = 0;
  EvalValue E;
  switch (Slot) {
    case SlotClock: {
      if (!ParseClock(Token, S.WholeSeconds, Tenths)) return false;
      const int Side = S.SideOf(K);
      const int64_t V = Tenths / S.ClockUnit();
      N = ZigZag(V - S.PreviousClock(Side));
      S.SetClock(Side, V);
      return true;
    }
    case SlotEval:
      if (!ParseEval(Token, S.Form, E)) return false;
      if (E.Mate) {
        N = ZigZag(E.Value) * 2 + 1;
      } else {
        N = ZigZag(E.Value - S.Eval) * 2;
        S.Eval = E.Value;
      }
      return true;
    case SlotMoveTime:
      if (!ParseClock(Token, false, Tenths)) return false;
      N = uint64_t(Tenths);
      return true;
  }
  return false;
}

// The reader's side of CodeValue: appends the value's text.
bool RenderValue(char Slot, uint64_t N, size_t K, ValueState& S, std::string& Out) {
  switch (Slot) {
    case SlotClock: {
      const int Side = S.SideOf(K);
      const int64_t V = S.PreviousClock(Side) + UnZigZag(N);
      if (V < 0 || V > MaxClockTenths / S.ClockUnit()) return false;
      S.SetClock(Side, V);
      Out += RenderClock(V * S.ClockUnit(), S.WholeSeconds);
      return true;
    }
    case SlotEval: {
      EvalValue E;
      E.Mate = (N & 1) != 0;
      if (E.Mate) {
        E.Value = UnZigZag(N >> 1);
        if (E.Value < -MaxMateDistance || E.Value > MaxMateDistance) return false;
      } else {
        E.Value = S.Eval + UnZigZag(N >> 1);
        if (E.Value < -MaxEvalHundredths || E.Value > MaxEvalHundredths) return false;
        S.Eval = E.Value;
      }
      Out += RenderEval(E, S.Form);
      return true;
    }
    case SlotMoveTime:
      if (N > uint64_t(MaxClockTenths)) return false;
      Out += RenderClock(int64_t(N), false);
      return true;
  }
  return false;
}

void AppendInterludes(std::string& Data, const GameAnnotations& A, const GameSpotsRec& G,
                      ValueState& S) {
  Data += FieldInterludes;
  AppendNumber(Data, A.Interludes.size());
  std::unordered_map<std::string, size_t> Known;
  for (const std::string_view B : BuiltInTemplates) Known.emplace(B, Known.size());
  size_t Current = SIZE_MAX;
  size_t Empties = 0;
  // Kept from interlude to interlude: most keys are too long to stand without an allocation.
  std::string Key;
  std::string Values;
  for (size_t K = 0; K < A.Interludes.size(); ++K) {
    const std::string_view Text = A.Interludes[K];
    if (Text.empty()) {
      ++Empties;
      continue;
    }
    if (Empties > 0) {
      Data += OpSkip;
      AppendNumber(Data, Empties - 1);
      Empties = 0;
    }
    Key.clear();
    Values.clear();
    size_t From = 0;
    for (const Spot& P : G.Of(K)) {
      const std::string_view Token = Text.substr(P.Begin, P.End - P.Begin);
      const std::string_view Before = Text.substr(From, P.Begin - From);
      uint64_t N = 0;
      if (IsEngineSlot(P.Slot)) {
        if (!CodeEngineValue(P.Slot, Token, Before, S.SideOf(K), S.Engine, Values)) continue;
      } else {
        if (!CodeValue(P.Slot, Token, K, S, N)) continue;
        AppendNumber(Values, N);
      }
      AppendEscaped(Key, Before);
      Key += '~';
      Key += P.Slot;
      From = P.End;
    }
    AppendEscaped(Key, Text.substr(From));
    const auto Found = Known.find(Key);
    if (Found == Known.end()) {
      Data += OpNewTemplate;
      Data += Key;
      Data += TextEnd;
      Current = Known.size();
      Known.emplace(std::move(Key), Current);
    } else if (Found->second != Current) {
      Data += OpTemplate;
      AppendNumber(Data, Found->second);
      Current = Found->second;
    } else if (Values.empty()) {
      Data += OpSameTemplate;
    }
    Data += Values;
  }
  // Empty interludes at the end are left to the reader.
}

bool IsHex(char C) { return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'F'); }
int HexValue(char C) { return C <= '9' ? C - '0' : C - 'A' + 10; }

// Reads escaped text up to its end mark; value marks only where AllowSlots.
bool ReadTemplate(std::string_view Data, size_t& P, bool AllowSlots, Template& T) {
  T.assign(1, Segment{});
  for (;;) {
    if (P >= Data.size()) return false;
    const char C = Data[P++];
    if (C == TextEnd) return true;
    if (C == '_') {
      T.back().Literal += ' ';
      continue;
    }
    if (C != '~') {
      if (C <= 32 || C >= 127 || C == '"' || C == '\\' || C == '[' || C == ']') return false;
      T.back().Literal += C;
      continue;
    }
    if (P >= Data.size()) return false;
    const char E = Data[P];
    if (E == SlotClock || E == SlotEval || E == SlotMoveTime || IsEngineSlot(E)) {
      if (!AllowSlots) return false;
      T.back().Slot = E;
      T.emplace_back();
      ++P;
      continue;
    }
    if (P + 1 >= Data.size() || !IsHex(Data[P]) || !IsHex(Data[P + 1])) return false;
    T.back().Literal += char(HexValue(Data[P]) * 16 + HexValue(Data[P + 1]));
    P += 2;
  }
}

bool ReadPlainText(std::string_view Data, size_t& P, std::string& Text, size_t& TextBytes) {
  Template T;
  if (!ReadTemplate(Data, P, false, T)) return false;
  Text = std::move(T[0].Literal);
  TextBytes += Text.size();
  return TextBytes <= MaxTextBytes;
}

bool ReadInterludes(std::string_view Data, size_t& P, GameAnnotations& A, ValueState& S,
                    size_t& TextBytes) {
  uint64_t Count = 0;
  if (!ReadNumber(Data, P, Count) || Count == 0 || Count > MaxInterludes) return false;
  A.Interludes.assign(Count, std::string());
  std::vector<Template> Known;
  for (const std::string_view B : BuiltInTemplates) {
    size_t At = 0;
    Known.emplace_back();
    ReadTemplate(std::string(B) + TextEnd, At, true, Known.back());
  }
  size_t Current = SIZE_MAX;
  size_t K = 0;
  while (K < Count && P < Data.size()) {
    const char C = Data[P];
    uint64_t N = 0;
    if (C == OpSkip) {
      if (!ReadNumber(Data, ++P, N) || N >= Count - K) return false;
      K += N + 1;
      continue;
    }
    if (C == OpNewTemplate) {
      Known.emplace_back();
      if (!ReadTemplate(Data, ++P, true, Known.back())) return false;
      Current = Known.size() - 1;
    } else if (C == OpTemplate) {
      if (!ReadNumber(Data, ++P, N) || N >= Known.size()) return false;
      Current = N;
    } else if (C == OpSameTemplate) {
      if (Current == SIZE_MAX) return false;
      ++P;
    } else if (!IsDigit(C) || Current == SIZE_MAX || Known[Current].size() < 2) {
      return false;
    }
    std::string& Out = A.Interludes[K];
    for (const Segment& G : Known[Current]) {
      Out += G.Literal;
      if (IsEngineSlot(G.Slot)) {
        if (!ReadEngineValue(G.Slot, Data, P, G.Literal, S.SideOf(K), S.Engine, Out) ||
            TextBytes + Out.size() > MaxTextBytes)
          return false;
      } else if (G.Slot != 0 && (!ReadNumber(Data, P, N) || !RenderValue(G.Slot, N, K, S, Out))) {
        return false;
      }
    }
    TextBytes += Out.size();
    if (TextBytes > MaxTextBytes) return false;
    ++K;
  }
  return P == Data.size();
}

}  // namespace

std::vector<std::string> AnnotationTagLines(const GameAnnotations& A, bool NameFirstMove) {
  if (!HasAnnotations(A) && !NameFirstMove) return {};
  return AnnotationValueLines(AnnotationValue(A, NameFirstMove));
}

std::vector<std::string> AnnotationValueLines(std::string_view Data) {
  std::vector<std::string> Lines;
  const std::string Head = "[" + std::string(AnnotationTagName) + " \"";
  const size_t Room = MaxLine - Head.size() - 2;
  for (size_t P = 0; P < Data.size(); P += Room)
    Lines.push_back(Head + std::string(Data.substr(P, Room)) + "\"]");
  return Lines;
}

std::string AnnotationValue(const GameAnnotations& A, bool NameFirstMove) {
  ValueState S;
  S.BlackFirst = A.BlackFirst;
  const GameSpotsRec Spots = FindGameSpots(A);
  ChooseForms(A, Spots, S);
  std::string Data;
  if (A.FirstMove != 1 || NameFirstMove) {
    Data += FieldFirstMove;
    AppendNumber(Data, A.FirstMove);
  }
  if (A.BlackFirst) Data += FieldBlackFirst;
  if (A.UnknownResult) Data += FieldUnknownResult;
  uint64_t Next = 0;
  for (const ExactTagValueRec& T : A.ExactTags) {
    Data += FieldExactTag;
    AppendNumber(Data, T.Index - Next);
    AppendEscaped(Data, T.Value);
    Data += TextEnd;
    Next = uint64_t(T.Index) + 1;
  }
  Next = 1;
  for (const MoveSpellingRec& M : A.Spellings) {
    Data += FieldSpelling;
    AppendNumber(Data, M.Ply - Next);
    AppendEscaped(Data, M.Text);
    Data += TextEnd;
    Next = uint64_t(M.Ply) + 1;
  }
  if (!A.Interludes.empty()) {
    if (S.WholeSeconds) Data += FieldWholeSeconds;
    if (S.Form.Plus) Data += FieldEvalPlus;
    if (S.Form.TwoDecimals) Data += FieldEvalTwoDecimals;
    AppendInterludes(Data, A, Spots, S);
  }
  return Data;
}

bool ReadAnnotations(std::string_view Data, GameAnnotations& A) {
  A = GameAnnotations{};
  ValueState S;
  size_t P = 0;
  size_t TextBytes = 0;
  uint64_t Next = 0, N = 0;
  while (P < Data.size()) {
    switch (Data[P++]) {
      case FieldFirstMove:
        if (!ReadNumber(Data, P, N) || N > std::numeric_limits<uint32_t>::max()) return false;
        A.FirstMove = uint32_t(N);
        break;
      case FieldBlackFirst: A.BlackFirst = S.BlackFirst = true; break;
      case FieldUnknownResult: A.UnknownResult = true; break;
      case FieldWholeSeconds: S.WholeSeconds = true; break;
      case FieldEvalPlus: S.Form.Plus = true; break;
      case FieldEvalTwoDecimals: S.Form.TwoDecimals = true; break;
      case FieldExactTag: {
        Next = A.ExactTags.empty() ? 0 : A.ExactTags.back().Index + 1;
        ExactTagValueRec T;
        if (!ReadNumber(Data, P, N) || Next + N > MaxIndex) return false;
        T.Index = uint32_t(Next + N);
        if (!ReadPlainText(Data, P, T.Value, TextBytes)) return false;
        A.ExactTags.push_back(std::move(T));
        break;
      }
      case FieldSpelling: {
        Next = A.Spellings.empty() ? 1 : A.Spellings.back().Ply + 1;
        MoveSpellingRec M;
        if (!ReadNumber(Data, P, N) || Next + N > MaxIndex) return false;
        M.Ply = uint32_t(Next + N);
        if (!ReadPlainText(Data, P, M.Text, TextBytes)) return false;
        A.Spellings.push_back(std::move(M));
        break;
      }
      case FieldInterludes: return ReadInterludes(Data, P, A, S, TextBytes);
      default: return false;
    }
  }
  return true;
}
