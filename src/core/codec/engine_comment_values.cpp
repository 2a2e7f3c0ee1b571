/*
 * Finds the scores, depths, times, counters and move lists inside engine comments and codes each
 * as its difference from an earlier one, then turns the codes back into text. FindEngineSpots
 * marks the candidates; CodeEngineValue appends the code of one to Values, and ReadEngineValue
 * reads it back at P. Both sides change an EngineValueState in the same way after each value, so
 * they must go through the same values in the same order, with the same slot, side and text
 * before. A token is coded only when rendering its parsed value gives the very same characters.
 */
#include "core/codec/engine_comment_values.h"

#include <algorithm>
#include <unordered_map>

#include "core/codec/annotation_alphabet.h"
#include "core/dictionary/move_code_order.h"

namespace {

// Thirteen digits: far above any engine's counters, and every coded difference stays below
// what a number of the value holds (nine digits of base 43).
constexpr int64_t MaxMagnitude = 9999999999999LL;
constexpr size_t MaxDigits = 13;
// The coder refuses a mate count above this and the reader does too, so the two must share the
// limit.
constexpr int64_t MaxMate = 999999;
// A line of moves: at most this many moves, each at most this long; at most this many keys
// of moves per side, so that what a reader keeps stays small whatever the value holds.
constexpr size_t MaxLineMoves = 1024;
constexpr size_t MaxMoveWord = 16;
constexpr size_t MaxMoveKeys = 16;

// How a value that is not negative shows its sign: 0 and 5 come out as "0" and "5" with Minus,
// "+0" and "+5" with Always, "0" and "+5" with NonZero.
enum class Sign { Minus, Always, NonZero };

int64_t Scale(int Decimals) {
  int64_t S = 1;
  for (int I = 0; I < Decimals; ++I) S *= 10;
  return S;
}

// V counts units of the last decimal: 86 with two decimals and NonZero gives "+0.86". The sign is
// written apart from the digits because the whole part may be 0: -5 gives "-0.05", where a signed
// division would lose the minus.
std::string RenderNumber(int64_t V, int Decimals, Sign Mode) {
  std::string Out;
  if (V < 0) Out += '-';
  if ((V > 0 && Mode != Sign::Minus) || (V == 0 && Mode == Sign::Always)) Out += '+';
  const int64_t Abs = V < 0 ? -V : V;
  const int64_t S = Scale(Decimals);
  Out += std::to_string(Abs / S);
  if (Decimals > 0) {
    std::string Frac = std::to_string(Abs % S);
    Out += '.';
    // The remainder loses its leading zeros in to_string, so they are put back: 5 of 100 becomes
    // "05".
    Out += std::string(size_t(Decimals) - Frac.size(), '0') + Frac;
  }
  return Out;
}

// True when Text is a number that RenderNumber writes exactly so.
bool ParseNumber(std::string_view Text, int Decimals, Sign Mode, int64_t& V) {
  size_t P = 0;
  bool Negative = false;
  if (P < Text.size() && (Text[P] == '-' || Text[P] == '+')) Negative = Text[P++] == '-';
  int64_t N = 0;
  size_t Digits = 0;
  for (; P < Text.size(); ++P) {
    // A point is passed over wherever it stands; the comparison with the rendered text refuses a
    // misplaced or second one.
    if (Text[P] == '.' && Decimals > 0) continue;
    if (Text[P] < '0' || Text[P] > '9' || ++Digits > MaxDigits) return false;
    N = N * 10 + (Text[P] - '0');
  }
  if (Digits == 0) return false;
  V = Negative ? -N : N;
  // Refuses every spelling that would not come back the same, such as "007", "-0", "0.8.6" or a
  // plus sign that Mode does not write.
  return RenderNumber(V, Decimals, Mode) == Text;
}

int DecimalsOf(char Slot) {
  return Slot == SlotTenths ? 1 : Slot == SlotHundredths ? 2 : Slot == SlotThousandths ? 3 : 0;
}

// Values are compared with earlier ones of the same slot and the same text since the last "{" or
// ",". After "{d=12, mt=" that text is " mt=" with its blank, so a name that opens the comment has
// another key than the same name further on.
std::string KeyOf(char Slot, std::string_view Before) {
  const size_t Cut = Before.find_last_of("{,");
  return Slot + std::string(Cut == std::string_view::npos ? Before : Before.substr(Cut + 1));
}

// The move dictionary by word: a move of a line is coded by its place in it.
const std::unordered_map<std::string_view, uint64_t>& MoveIndex() {
  static const auto Index = [] {
    std::unordered_map<std::string_view, uint64_t> M;
    // A word's place is the map's size before it goes in. This equals its index in MoveCodeOrder,
    // which ReadMoves relies on, as long as the words are distinct: a repeated one would add
    // nothing and shift all the places after it.
    for (const char* Word : MoveCodeOrder) M.emplace(Word, M.size());
    return M;
  }();
  return Index;
}
constexpr uint64_t MoveCount = std::size(MoveCodeOrder);

// Keeps empty words, so a doubled or trailing blank leaves one that IsMoveWord refuses. Whatever
// passes can be joined again with single blanks.
std::vector<std::string> SplitMoves(std::string_view Token) {
  std::vector<std::string> Words;
  size_t From = 0;
  for (;;) {
    const size_t Blank = std::min(Token.find(' ', From), Token.size());
    Words.emplace_back(Token.substr(From, Blank - From));
    if (Blank == Token.size()) break;
    From = Blank + 1;
  }
  return Words;
}

bool IsMoveWord(std::string_view W) {
  if (W.empty() || W.size() > MaxMoveWord) return false;
  return std::none_of(W.begin(), W.end(), [](char C) { return C == ' ' || C == ',' || C == '}'; });
}

// How many moves from From on are Base's from Offset on.
size_t Shared(const std::vector<std::string>& Words, const std::vector<std::string>* Base,
              size_t Offset) {
  size_t L = 0;
  if (Base == nullptr) return 0;
  while (Offset + L < Base->size() && L < Words.size() && (*Base)[Offset + L] == Words[L]) ++L;
  return L;
}

const std::vector<std::string>* Find(const std::map<std::string, std::vector<std::string>>& M,
                                     const std::string& Key) {
  const auto It = M.find(Key);
  return It == M.end() ? nullptr : &It->second;
}

// Writes twice the number of shared moves, plus 1 when they come from the other side's line, then
// the number of moves left, then those moves. With "e4 e5 Nf3 Nc6 Bb5" as the side's own last
// line, "Nf3 Nc6 Bb5 a6" shares three from the third move on: 6, 1 and the code of a6. False comes
// before Values or S has changed.
bool CodeMoves(std::string_view Token, const std::string& Key, int Side, EngineValueState& S,
               std::string& Values) {
  std::vector<std::string> Words = SplitMoves(Token);
  if (Words.size() > MaxLineMoves || !std::all_of(Words.begin(), Words.end(), IsMoveWord))
    return false;
  // A key already held may always be replaced; only a new one counts against the limit. ReadMoves
  // makes the same test.
  if (!S.Lines[Side].contains(Key) && S.Lines[Side].size() >= MaxMoveKeys) return false;
  // The same side's last line from its third move (the reply and the move now played are
  // behind it), or the other side's from its second.
  const size_t Own = Shared(Words, Find(S.Lines[Side], Key), 2);
  const size_t Other = Shared(Words, Find(S.Lines[1 - Side], Key), 1);
  const size_t L = std::max(Own, Other);
  AppendNumber(Values, L * 2 + (Other > Own ? 1 : 0));
  AppendNumber(Values, Words.size() - L);
  const auto& Index = MoveIndex();
  for (size_t I = L; I < Words.size(); ++I) {
    const std::string_view W = Words[I];
    auto It = Index.find(W);
    uint64_t Check = 0;
    // A checking move missing from the dictionary is looked up without its "+". The word at place
    // 5 is coded 11, and 12 with the check.
    if (It == Index.end() && W.back() == '+') {
      It = Index.find(W.substr(0, W.size() - 1));
      Check = 1;
    }
    if (It != Index.end()) {
      AppendNumber(Values, 1 + It->second * 2 + Check);
    } else {
      // Dictionary codes start at 1, which leaves 0 to announce a word spelled out.
      AppendNumber(Values, 0);
      AppendEscaped(Values, W);
      Values += TextEnd;
    }
  }
  // The whole line is kept, shared moves included, since the next line is compared with all of it.
  S.Lines[Side][Key] = std::move(Words);
  return true;
}

bool IsHex(char C) { return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'F'); }
int HexValue(char C) { return C <= '9' ? C - '0' : C - 'A' + 10; }

// Escaped text up to its end mark (annotation_alphabet.h), at most MaxMoveWord bytes.
bool ReadWord(std::string_view Data, size_t& P, std::string& Word) {
  Word.clear();
  for (;;) {
    // The length is tested before each byte: a word of sixteen still reaches its end mark, while a
    // seventeenth character fails on the next turn.
    if (P >= Data.size() || Word.size() > MaxMoveWord) return false;
    const char C = Data[P++];
    if (C == TextEnd) return true;
    if (C == '_') return false;  // a blank never stands inside a move
    if (C != '~') {
      if (C <= 32 || C >= 127 || C == '"' || C == '\\' || C == '[' || C == ']') return false;
      Word += C;
      continue;
    }
    // Both digits must be there, in upper case: "~2B" gives 2 * 16 + 11 = 43, a "+".
    if (P + 1 >= Data.size() || !IsHex(Data[P]) || !IsHex(Data[P + 1])) return false;
    Word += char(HexValue(Data[P]) * 16 + HexValue(Data[P + 1]));
    P += 2;
  }
}

// The reverse of CodeMoves. Out and S change only once the whole line has been read, though P may
// have moved on when it gives false.
bool ReadMoves(std::string_view Data, size_t& P, const std::string& Key, int Side,
               EngineValueState& S, std::string& Out) {
  uint64_t N = 0, Count = 0;
  if (!ReadNumber(Data, P, N) || !ReadNumber(Data, P, Count)) return false;
  const bool FromOther = (N & 1) != 0;
  const uint64_t L = N >> 1;
  const std::vector<std::string>* Base = Find(S.Lines[FromOther ? 1 - Side : Side], Key);
  const size_t Offset = FromOther ? 1 : 2;
  if (L > 0 && (Base == nullptr || Base->size() < Offset + L)) return false;
  if (L + Count == 0 || L + Count > MaxLineMoves) return false;
  if (!S.Lines[Side].contains(Key) && S.Lines[Side].size() >= MaxMoveKeys) return false;
  std::vector<std::string> Words;
  // Copied out first, because Base may be the very entry that is replaced at the end.
  if (L > 0) Words.assign(Base->begin() + long(Offset), Base->begin() + long(Offset + L));
  for (uint64_t I = 0; I < Count; ++I) {
    std::string W;
    if (!ReadNumber(Data, P, N)) return false;
    if (N == 0) {
      if (!ReadWord(Data, P, W) || !IsMoveWord(W)) return false;
    } else {
      // Undoes the coder's 1 + place * 2 + check: 12 gives place 5 and a check.
      if ((N - 1) / 2 >= MoveCount) return false;
      W = MoveCodeOrder[(N - 1) / 2];
      if ((N - 1) % 2 != 0) W += '+';
    }
    Words.push_back(std::move(W));
  }
  for (size_t I = 0; I < Words.size(); ++I) {
    if (I > 0) Out += ' ';
    Out += Words[I];
  }
  S.Lines[Side][Key] = std::move(Words);
  return true;
}

// "+0.86" gives 86; "+M5" and "-M3" give 5 and -3 with Mate set.
bool ParseScore(std::string_view Token, int64_t& V, bool& Mate) {
  Mate = Token.size() >= 3 && (Token[0] == '+' || Token[0] == '-') && Token[1] == 'M';
  if (!Mate) return ParseNumber(Token, 2, Sign::NonZero, V);
  const std::string Digits(Token.substr(2));
  int64_t M = 0;
  if (!ParseNumber(Digits, 0, Sign::Minus, M) || M > MaxMate || Digits[0] == '-') return false;
  V = Token[0] == '-' ? -M : M;
  return Token[0] == '+' || M != 0;  // "-M0" is not what the renderer writes
}

std::string RenderScore(int64_t V, bool Mate) {
  if (!Mate) return RenderNumber(V, 2, Sign::NonZero);
  return (V < 0 ? "-M" : "+M") + std::to_string(V < 0 ? -V : V);
}

Sign SignOf(char Slot) { return Slot == SlotSigned ? Sign::Always : Sign::Minus; }

}  // namespace

bool IsEngineSlot(char C) {
  return C == SlotScore || C == SlotWhole || C == SlotTenths || C == SlotHundredths ||
         C == SlotThousandths || C == SlotSigned || C == SlotMoves;
}

bool CodeEngineValue(char Slot, std::string_view Token, std::string_view Before, int Side,
                     EngineValueState& S, std::string& Values) {
  const std::string Key = KeyOf(Slot, Before);
  if (Slot == SlotMoves) return CodeMoves(Token, Key, Side, S, Values);
  int64_t V = 0;
  if (Slot == SlotScore) {
    bool Mate = false;
    if (!ParseScore(Token, V, Mate)) return false;
    // A mate is coded whole, marked by the low bit 1, and leaves Last alone. After +0.50 and +M5,
    // a score of +0.62 is still coded as the difference 12 from +0.50.
    if (Mate) {
      AppendNumber(Values, ZigZag(V) * 2 + 1);
      return true;
    }
    AppendNumber(Values, ZigZag(V - S.Last[Side][Key]) * 2);
  } else {
    if (!ParseNumber(Token, DecimalsOf(Slot), SignOf(Slot), V)) return false;
    AppendNumber(Values, ZigZag(V - S.Last[Side][Key]));
  }
  S.Last[Side][Key] = V;
  return true;
}

bool ReadEngineValue(char Slot, std::string_view Data, size_t& P, std::string_view Before,
                     int Side, EngineValueState& S, std::string& Out) {
  const std::string Key = KeyOf(Slot, Before);
  if (Slot == SlotMoves) return ReadMoves(Data, P, Key, Side, S, Out);
  uint64_t N = 0;
  if (!ReadNumber(Data, P, N)) return false;
  if (Slot == SlotScore && (N & 1) != 0) {
    const int64_t M = UnZigZag(N >> 1);
    if (M < -MaxMate || M > MaxMate) return false;
    Out += RenderScore(M, true);
    return true;
  }
  const int64_t V = S.Last[Side][Key] + UnZigZag(Slot == SlotScore ? N >> 1 : N);
  // The limit is the largest value ParseNumber can take, tested before the value is stored or
  // rendered.
  if (V < -MaxMagnitude || V > MaxMagnitude) return false;
  S.Last[Side][Key] = V;
  Out += Slot == SlotScore ? RenderScore(V, false) : RenderNumber(V, DecimalsOf(Slot), SignOf(Slot));
  return true;
}

// Engine comments, each from "{" to the next "}": the tournament manager's score, depth and
// time at the start ("{+0.86/8 1.0s", then "}" or ","), else key=value items, each after the
// "{" or a ", ", its value up to the next "," or "}".
std::vector<EngineSpot> FindEngineSpots(std::string_view Text) {
  // Spots come in text order, as offsets into Text with the end exclusive. They are candidates:
  // "d=abc" gives one too, which CodeEngineValue then refuses.
  std::vector<EngineSpot> Spots;
  for (size_t Open = Text.find('{'); Open != std::string_view::npos;
       Open = Text.find('{', Open + 1)) {
    const size_t Close = Text.find('}', Open);
    if (Close == std::string_view::npos) break;
    const std::string_view Body = Text.substr(Open + 1, Close - Open - 1);
    const size_t Base = Open + 1;
    // The manager's form: score "/" depth " " time "s".
    const size_t Slash = Body.find('/');
    const size_t Blank = Body.find(' ');
    if (Slash != std::string_view::npos && Blank != std::string_view::npos && Slash < Blank &&
        Slash > 0 && Blank > Slash + 1) {
      const size_t TimeEnd = Body.find_first_of(",", Blank);
      const size_t End = TimeEnd == std::string_view::npos ? Body.size() : TimeEnd;
      const std::string_view Time = Body.substr(Blank + 1, End - Blank - 1);
      if (Time.size() >= 2 && Time.back() == 's') {
        const size_t Point = Time.find('.');
        // The 2 stands for the point and the "s": "1.0s" has 4 - 2 - 1 = 1 decimal. More than
        // three also go to the thousandths slot, where ParseNumber refuses them.
        const int Decimals = Point == std::string_view::npos ? 0 : int(Time.size() - 2 - Point);
        const char TimeSlot = Decimals == 0   ? SlotWhole
                              : Decimals == 1 ? SlotTenths
                              : Decimals == 2 ? SlotHundredths
                                              : SlotThousandths;
        Spots.push_back({SlotScore, Base, Base + Slash});
        Spots.push_back({SlotWhole, Base + Slash + 1, Base + Blank});
        // The end leaves out the "s", which stays in the surrounding text.
        Spots.push_back({TimeSlot, Base + Blank + 1, Base + Blank + Time.size()});
        Open = Close;
        continue;
      }
    }
    // Key=value items.
    size_t Item = 0;
    while (Item < Body.size()) {
      const size_t Equals = Body.find('=', Item);
      const size_t Comma = std::min(Body.find(',', Item), Body.size());
      // The "=" found may belong to a later item; it counts only when it stands before this item's
      // comma.
      if (Equals != std::string_view::npos && Equals < Comma && Equals > Item) {
        const std::string_view Key = Body.substr(Item, Equals - Item);
        const std::string_view Value = Body.substr(Equals + 1, Comma - Equals - 1);
        const size_t At = Base + Equals + 1;
        const bool Named = std::all_of(Key.begin(), Key.end(), [](char C) {
          return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9');
        });
        if (Named && !Value.empty()) {
          const size_t Point = Value.find('.');
          if (Key == "pv" || Key == "pd") {
            Spots.push_back({SlotMoves, At, At + Value.size()});
          } else if (Value[0] == '+' || (Value[0] == '-' &&
                                         Value.find_first_of("+-", 1) != std::string_view::npos)) {
            // A list of signed numbers: "+0-1+0+0+0".
            size_t From = 0;
            while (From < Value.size()) {
              // The search starts after the sign at From, so each number runs up to the next sign:
              // "+0-1+0" is cut at 0, 2 and 4. A lone "-12" does not come here but is taken as a
              // plain number.
              const size_t Next = std::min(Value.find_first_of("+-", From + 1), Value.size());
              Spots.push_back({SlotSigned, At + From, At + Next});
              From = Next;
            }
          } else if (Point == std::string_view::npos) {
            Spots.push_back({SlotWhole, At, At + Value.size()});
          } else if (Value.size() - Point - 1 <= 3 && Value.size() - Point - 1 >= 1) {
            const size_t Decimals = Value.size() - Point - 1;
            Spots.push_back({Decimals == 1   ? SlotTenths
                             : Decimals == 2 ? SlotHundredths
                                             : SlotThousandths,
                             At, At + Value.size()});
          }
        }
      }
      if (Comma == Body.size()) break;
      Item = Comma + 1;
      // Only one blank is skipped; a second would become part of the key, which then is not Named.
      if (Item < Body.size() && Body[Item] == ' ') ++Item;
    }
    Open = Close;
  }
  return Spots;
}
