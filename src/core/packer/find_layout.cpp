#include "core/packer/find_layout.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "core/codec/annotation_alphabet.h"
#include "core/codec/annotation_tag.h"
#include "core/codec/continuation_records.h"
#include "core/codec/decode_regular_tag_section.h"
#include "core/codec/layout_field.h"
#include "core/codec/layout_game_text.h"
#include "core/codec/regular_decode_rec.h"
#include "core/codec/tag_pairs.h"
#include "core/dictionary/packed_format.h"
#include "core/packer/any_pgn_game.h"
#include "core/packer/pack_long_game.h"
#include "core/packer/pack_tag_section_text.h"

namespace {

constexpr std::string_view CrLf = "\r\n";
// The games of the sample the rule is found from, and the widths tried beyond the widest
// line seen (a writer that breaks before column 80 may write no line of 79).
constexpr size_t SampleGames = 200;
constexpr uint32_t WrapSlack = 6;
// The narrowest width tried: no writer breaks move text shorter.
constexpr uint32_t MinLayoutWrap = 20;

LineEndKind FirstLineEnd(std::string_view S) {
  const size_t At = S.find_first_of("\r\n");
  if (At == std::string_view::npos) return LineEndKind::Lf;
  if (S[At] == '\r')
    return At + 1 < S.size() && S[At + 1] == '\n' ? LineEndKind::CrLf : LineEndKind::Cr;
  return At + 1 < S.size() && S[At + 1] == '\r' ? LineEndKind::LfCr : LineEndKind::Lf;
}

bool Blank(std::string_view L) { return L.find_first_not_of(" \t") == std::string_view::npos; }

// A sample game's move text words, and where its lines broke (Broke[k]: before word k;
// BrokeBefore[k]: how many breaks before word k).
struct SampleMovesRec {
  std::vector<LayoutWordRec> Words;
  std::vector<uint8_t> Broke;
  std::vector<uint32_t> BrokeBefore;
  LineUnitsRec Units;  // of Words, for the kind of unit being tried
};

// The line breaks Rule puts elsewhere than the sample's writer did, counted up to Enough:
// a rule with that many is no better than the best one tried, and most are far worse. Each
// game's Units are for Rule.Unit. Next: as CountBreakMisses's NextWrap, over every game.
size_t Mismatches(const std::vector<SampleMovesRec>& Games, const LayoutRuleRec& Rule,
                  size_t Enough, size_t& Next) {
  size_t Bad = 0;
  for (const SampleMovesRec& G : Games) {
    Bad += CountBreakMisses(G.Words, G.Units, Rule, G.Broke, G.BrokeBefore, Enough - Bad, Next);
    if (Bad >= Enough) break;
  }
  return Bad;
}

// The same by the breaks of every word, no walk cut short and no wrap skipped: the oracle
// of the search's shortcuts.
size_t MismatchesPlain(const std::vector<SampleMovesRec>& Games, const LayoutRuleRec& Rule,
                       size_t Enough) {
  size_t Bad = 0;
  std::vector<uint8_t> Breaks;
  for (const SampleMovesRec& G : Games) {
    FindLineBreaks(G.Words, G.Units, Rule, Breaks);
    for (size_t K = 1; K < Breaks.size(); ++K) Bad += Breaks[K] != G.Broke[K];
    if (Bad >= Enough) break;
  }
  return Bad;
}

// The kinds of unit and break-after, in the order the search tries them, and a rule's place
// in that order (its kind, then its wrap).
constexpr int WrapModes = 8;
void SetWrapMode(LayoutRuleRec& Rule, int Mode) {
  Rule.Unit = LayoutRuleRec::UnitKind(Mode & 3);
  Rule.BreakAfter = (Mode & 4) != 0;
}
size_t SearchPlace(const LayoutRuleRec& Rule) {
  return (size_t(Rule.BreakAfter) << 2 | size_t(Rule.Unit)) * (size_t(MaxLayoutWrap) + 1) +
         Rule.Wrap;
}

// The first rule in the search's order, each kind of unit and break-after with every wrap
// from MinLayoutWrap to Most, that misses fewest of Games' breaks: into Rule (its fields but
// those three as they come in), its misses into Best. Best and Rule may come in as a rule
// already measured, At its place: a rule before it is taken on as few misses, one after it
// only on fewer. A wrap skips to the next one at which a break of what it walked would move.
void SearchRules(std::vector<SampleMovesRec>& Games, uint32_t Most, LayoutRuleRec& Rule,
                 size_t& Best, size_t At) {
  LayoutRuleRec Tried = Rule;
  for (int Mode = 0; Mode < WrapModes; ++Mode) {
    SetWrapMode(Tried, Mode);
    Tried.Wrap = MinLayoutWrap;
    if (Best == 0 && SearchPlace(Tried) > At) break;  // nothing after misses fewer than none
    // Found once for every wrap tried: they depend on the kind of unit alone.
    for (SampleMovesRec& G : Games) FindLineUnits(G.Words, Tried.Unit, G.Units);
    for (size_t W = MinLayoutWrap; W <= Most;) {
      Tried.Wrap = uint32_t(W);
      const size_t Place = SearchPlace(Tried);
      const bool Earlier = Place < At;
      if (Best == 0 && !Earlier) break;
      const size_t Enough = Best + Earlier;
      size_t Next = SIZE_MAX;
      const size_t Bad = Mismatches(Games, Tried, Enough, Next);
      if (Bad < Enough) {
        Best = Bad;
        Rule = Tried;
        At = Place;
      }
      W = std::max(W + 1, Next);
    }
  }
}

// The plain search: every rule of that order over the whole of Games.
void SearchRulesPlain(std::vector<SampleMovesRec>& Games, uint32_t Most, LayoutRuleRec& Rule) {
  size_t Best = SIZE_MAX;
  LayoutRuleRec Tried = Rule;
  // The first rule that misses no break is the one a longer search would keep.
  for (int Mode = 0; Mode < WrapModes && Best > 0; ++Mode) {
    SetWrapMode(Tried, Mode);
    for (SampleMovesRec& G : Games) FindLineUnits(G.Words, Tried.Unit, G.Units);
    for (uint32_t W = MinLayoutWrap; W <= Most && Best > 0; ++W) {
      Tried.Wrap = W;
      const size_t Bad = MismatchesPlain(Games, Tried, Best);
      if (Bad < Best) {
        Best = Bad;
        Rule = Tried;
      }
    }
  }
}

// The words the search first looks at alone to find a rule that misses few breaks; held
// against the whole sample, that rule's misses cut short the walk of most rules after.
constexpr size_t GuessWords = 1024;

// The first GuessWords words of Games, each game's breaks with them.
std::vector<SampleMovesRec> FirstWords(const std::vector<SampleMovesRec>& Games) {
  std::vector<SampleMovesRec> Head;
  size_t Left = GuessWords;
  for (const SampleMovesRec& G : Games) {
    if (Left == 0) break;
    const size_t N = std::min(Left, G.Words.size());
    Left -= N;
    SampleMovesRec& H = Head.emplace_back();
    H.Words.assign(G.Words.begin(), G.Words.begin() + long(N));
    H.Broke.assign(G.Broke.begin(), G.Broke.begin() + long(N));
    H.BrokeBefore.assign(G.BrokeBefore.begin(), G.BrokeBefore.begin() + long(N + 1));
  }
  return Head;
}

// Guesses: rules to try first (the rule of the game before, say), those that are rules of the
// search.
void SearchWrap(std::vector<SampleMovesRec>& Games, uint32_t Most, bool Plain,
                std::span<const LayoutRuleRec> Guesses, LayoutRuleRec& Rule) {
  if (Plain) {
    SearchRulesPlain(Games, Most, Rule);
    return;
  }
  size_t Words = 0;
  for (const SampleMovesRec& G : Games) Words += G.Words.size();
  const auto InSearch = [Most](const LayoutRuleRec& R) {
    return R.Wrap >= MinLayoutWrap && R.Wrap <= Most;
  };
  const bool Guessed = std::any_of(Guesses.begin(), Guesses.end(), InSearch);
  if (!Guessed && Words <= 2 * GuessWords) {
    size_t Best = SIZE_MAX;
    SearchRules(Games, Most, Rule, Best, 0);
    return;
  }
  // The guesses, else (or when they miss and the sample is long) the best rule of its first
  // words: whichever misses fewest breaks of the whole sample.
  size_t Best = SIZE_MAX;
  const auto Seed = [&](const LayoutRuleRec& Tried) {
    for (SampleMovesRec& G : Games) FindLineUnits(G.Words, Tried.Unit, G.Units);
    size_t Next = SIZE_MAX;
    const size_t Bad = Mismatches(Games, Tried, Best, Next);
    if (Bad < Best) {
      Best = Bad;
      Rule = Tried;
    }
  };
  for (const LayoutRuleRec& Guess : Guesses) {
    if (!InSearch(Guess)) continue;
    LayoutRuleRec Tried = Rule;
    Tried.Unit = Guess.Unit;
    Tried.BreakAfter = Guess.BreakAfter;
    Tried.Wrap = Guess.Wrap;
    Seed(Tried);
  }
  if (Best > 0 && Words > 2 * GuessWords) {
    std::vector<SampleMovesRec> Head = FirstWords(Games);
    LayoutRuleRec Tried = Rule;
    size_t HeadBest = SIZE_MAX;
    SearchRules(Head, Most, Tried, HeadBest, 0);
    Seed(Tried);
  }
  const size_t At = SearchPlace(Rule);
  SearchRules(Games, Most, Rule, Best, At);
}

size_t MostSeen(const std::array<size_t, 4>& Seen, size_t Otherwise) {
  size_t Best = Otherwise;
  for (size_t K = 0; K < Seen.size(); ++K)
    if (Seen[K] > Seen[Best]) Best = K;
  return Best;
}

// A game in written form: its first record's tag line and move line, and the tag lines of
// its continuation records (codec/continuation_records.h), each with an empty move line.
struct WrittenGameRec {
  std::string_view TagLine, MoveLine;
  std::vector<std::string_view> More;
};

bool SplitWritten(std::string_view W, WrittenGameRec& G) {
  G.More.clear();
  const size_t A = W.find(CrLf);
  if (A == std::string_view::npos) return false;
  const size_t B = W.find(CrLf, A + 2);
  if (B == std::string_view::npos) return false;
  G.TagLine = W.substr(0, A);
  G.MoveLine = W.substr(A + 2, B - A - 2);
  for (size_t P = B + 2; P < W.size();) {
    const size_t E = W.find(CrLf, P);
    if (E == std::string_view::npos || W.substr(E + 2, 2) != CrLf) return false;
    G.More.push_back(W.substr(P, E - P));
    P = E + 4;
  }
  return G.More.empty() || G.TagLine.find(FirstRecordStart) != std::string_view::npos;
}

bool DecodeTagLine(std::string_view TagLine, std::string& Tags) {
  const std::string In(TagLine);
  Tags.assign(RegularTagSectionRoom(In.size()), '\0');
  const uint32_t Len = DecodeRegularTagSection(In.c_str(), In.size(), BuiltInRegularDecoding(),
                                               Tags.data(), Tags.size());
  Tags.resize(Len);
  return Len > 0;
}

// The first of a section's trailing extra tags, and their values joined.
size_t ExtraTags(std::string_view Tags, std::string& Value) {
  const std::vector<TagPairRec> Pairs = FindTagPairs(Tags);
  size_t Extra = Pairs.size();
  while (Extra > 0 && Pairs[Extra - 1].Name == AnnotationTagName) --Extra;
  Value.clear();
  for (size_t P = Extra; P < Pairs.size(); ++P) Value += Pairs[P].Value;
  return Extra < Pairs.size() ? Pairs[Extra].Begin : std::string_view::npos;
}

// A long game's value: the first record's after "K" and its number, each continuation
// record's after its "J"; false when the records do not read so.
bool JoinedValue(const WrittenGameRec& G, std::string_view FirstValue, std::string& Value) {
  size_t P = 1;
  uint64_t N = 0;
  if (FirstValue.empty() || FirstValue[0] != FieldContinued || !ReadNumber(FirstValue, P, N) ||
      N != G.More.size())
    return false;
  Value.assign(FirstValue.substr(P));
  std::string Tags, Piece;
  for (const std::string_view Line : G.More) {
    if (!DecodeTagLine(Line, Tags) || ExtraTags(Tags, Piece) != 0 || Piece.empty() ||
        Piece[0] != ContinuationMark)
      return false;
    Value.append(Piece, 1);
  }
  return true;
}

// The game in written form with the layout field F first in its extra tag's value, any
// field it had replaced; stored in continuation records when it does not fit one.
bool WithLayoutField(std::string_view Written, const LayoutFieldRec& F, std::string& Out) {
  WrittenGameRec G;
  if (!SplitWritten(Written, G)) return false;
  std::string Tags;
  if (!DecodeTagLine(G.TagLine, Tags)) return false;
  std::string Data;
  const size_t ExtraAt = ExtraTags(Tags, Data);
  // The extra tags' own packed words end the tag line.
  PackedTagsRec Old;
  for (const TagPairRec& Pair : FindTagPairs(Tags))
    if (ExtraAt != std::string_view::npos && Pair.Begin >= ExtraAt &&
        !AppendPackedTagText(std::string_view(Tags).substr(Pair.Begin, Pair.End - Pair.Begin), Old))
      return false;
  if (!G.TagLine.ends_with(Old.Packed)) return false;
  if (!G.More.empty()) {
    std::string Joined;
    if (!JoinedValue(G, Data, Joined)) return false;
    Data.swap(Joined);
  }
  std::string_view Rest = Data;
  if (!SkipLayoutField(Rest)) return false;
  std::string Value;
  AppendLayoutField(Value, F, LineEndText(F.Rule.LineEnd));
  Value += Rest;
  PackedTagsRec Own;
  Own.Packed.assign(G.TagLine.substr(0, G.TagLine.size() - Old.Packed.size()));
  PackedTagsRec New = Own;
  const std::string Head = "[" + std::string(AnnotationTagName) + " \"";
  const size_t Room = size_t(LineCap) - Head.size() - 2;
  for (size_t P = 0; P < Value.size(); P += Room)
    if (!AppendPackedTagText(Head + Value.substr(P, Room) + "\"]", New)) return false;
  Out.clear();
  if (New.Packed.size() <= size_t(MaxPackedSection)) {
    Out = New.Packed;
    Out += CrLf;
    Out += G.MoveLine;
    Out += CrLf;
    return true;
  }
  std::vector<std::string> Records;
  if (!PackLongGameTags(Own, Value, Records)) return false;
  for (size_t R = 0; R < Records.size(); ++R) {
    Out += Records[R];
    Out += CrLf;
    if (R == 0) Out += G.MoveLine;
    Out += CrLf;
  }
  return true;
}

// The layout Text gets back from the game in written form W under Rule, with F's edits.
bool LaysOut(std::string_view W, const LayoutRuleRec& Rule, std::string& Base, LayoutFieldRec& F) {
  WrittenGameRec G;
  if (!SplitWritten(W, G)) return false;
  if (G.More.empty()) return LayoutBaseText(G.TagLine, G.MoveLine, Base, F, &Rule);
  std::string Tags, First, Value;
  if (!DecodeTagLine(G.TagLine, Tags)) return false;
  const size_t ExtraAt = ExtraTags(Tags, First);
  if (ExtraAt == std::string_view::npos || !JoinedValue(G, First, Value)) return false;
  std::string Whole = Tags.substr(0, ExtraAt);
  Whole += "[" + std::string(AnnotationTagName) + " \"" + Value + "\"]";
  std::string Moves;
  return DecodeLayoutMoveLine(G.MoveLine, Moves) && LayoutBaseTextOf(Whole, Moves, Base, F, &Rule);
}

}  // namespace

namespace {

LayoutRuleRec FindLayoutRuleBy(std::string_view S, bool Plain,
                               std::span<const LayoutRuleRec> Guesses) {
  LayoutRuleRec Rule;
  Rule.LineEnd = FirstLineEnd(S);
  std::array<size_t, 4> TagGaps{}, GameGaps{};
  size_t Spaced = 0, Glued = 0, Longest = 0;
  // Black's moves after a comment: numbered ("12...") or not.
  size_t BlackNumbers = 0, Unnumbered = 0;
  bool AfterComment = false;
  std::array<size_t, 4> ResultGaps{};
  bool Wrapped = false;
  std::vector<SampleMovesRec> Games;
  enum { None, Tags, Moves } State = None;
  size_t Blanks = 0, Games0 = 0, MoveLines = 0;
  LayoutScanRec Scan;  // within the move text: numbers in comments are no move numbers
  for (size_t P = 0; P < S.size() && Games0 <= SampleGames;) {
    size_t E = S.find_first_of("\r\n", P);
    if (E == std::string_view::npos) break;  // a last line without its end: not measured
    const std::string_view L = S.substr(P, E - P);
    P = E + 1;
    if (S[E] == '\r' && P < S.size() && S[P] == '\n')
      ++P;
    else if (S[E] == '\n' && P < S.size() && S[P] == '\r')
      ++P;
    if (Blank(L)) {
      ++Blanks;
      continue;
    }
    if (L[0] == '[' && State != Tags && !Scan.InComment) {
      if (State == Moves) {
        ++GameGaps[std::min<size_t>(Blanks, 3)];
        if (MoveLines > 1) Wrapped = true;
      }
      ++Games0;
      State = Tags;
      Scan = LayoutScanRec{};
      Games.emplace_back();
    } else if ((Scan.InComment || (L[0] != '[' && L[0] != '%')) && State != None) {
      if (State == Tags) {
        ++TagGaps[std::min<size_t>(Blanks, 3)];
        MoveLines = 0;
      }
      State = Moves;
      ++MoveLines;
      Longest = std::max(Longest, L.size());
      SampleMovesRec& Moves = Games.back();
      bool LineStart = true;
      for (size_t W = 0; W < L.size();) {
        const size_t B = L.find_first_not_of(' ', W);
        if (B == std::string_view::npos) break;
        size_t End = L.find(' ', B);
        if (End == std::string_view::npos) End = L.size();
        const std::string_view Word = L.substr(B, End - B);
        if (IsResultWord(Word) && End == L.size() && B > W)
          ++ResultGaps[std::min<size_t>(B - W, 3)];
        const bool Top = !Scan.InComment && Scan.Depth == 0;
        size_t D = 0;
        while (Top && D < Word.size() && Word[D] >= '0' && Word[D] <= '9') ++D;
        if (D > 0 && D + 1 < Word.size() && Word[D] == '.' && Word[D + 1] != '.') ++Glued;
        if (D > 0 && D + 1 == Word.size() && Word[D] == '.') ++Spaced;
        if (Top && IsBlackNumberWord(Word) && !Moves.Words.empty()) ++BlackNumbers;
        if (Top && AfterComment && !IsMoveNumberWord(Word) && Word[0] != '{' && Word[0] != '(' &&
            !IsResultWord(Word))
          ++Unnumbered;
        const bool Opened = Scan.InComment || Word[0] == '{';
        Moves.Words.push_back(ClassifyLayoutWord(Word, Scan));
        AfterComment = Opened && !Scan.InComment && Scan.Depth == 0;
        Moves.Broke.push_back(LineStart && Moves.Words.size() > 1);
        LineStart = false;
        W = End;
      }
    }
    Blanks = 0;
  }
  if (State == Moves && MoveLines > 1) Wrapped = true;
  Rule.TagGap = uint8_t(MostSeen(TagGaps, 1));
  Rule.GameGap = uint8_t(MostSeen(GameGaps, 1));
  Rule.SpacedNumbers = Spaced > Glued;
  Rule.BlackNumbers = BlackNumbers >= Unnumbered;
  ResultGaps[0] = 0;
  Rule.ResultGap = uint8_t(MostSeen(ResultGaps, 1));
  Rule.Wrap = 0;
  if (Wrapped && Longest <= MaxLayoutWrap - WrapSlack) {
    for (SampleMovesRec& G : Games) {
      G.BrokeBefore.assign(G.Words.size() + 1, 0);
      for (size_t K = 0; K < G.Words.size(); ++K)
        G.BrokeBefore[K + 1] = G.BrokeBefore[K] + G.Broke[K];
    }
    SearchWrap(Games, uint32_t(Longest + WrapSlack), Plain, Guesses, Rule);
  }
  return Rule;
}

}  // namespace

LayoutRuleRec FindLayoutRule(std::string_view Sample, std::span<const LayoutRuleRec> Guesses) {
  return FindLayoutRuleBy(Sample, false, Guesses);
}

LayoutRuleRec FindLayoutRulePlain(std::string_view Sample) {
  return FindLayoutRuleBy(Sample, true, {});
}

namespace {

// The game in written form Written with the layout field F (its rule, when F.HasRule, else
// Current, the rule in force), whose edits bring back Text, into With; checked by laying the
// game out again as the unpacker will. False when the bytes will not come back so. Base is
// Written's base text (LaysOut under Current); Laid, when given, it rendered by F's rule.
bool WithFieldFor(std::string_view Written, std::string_view Text, const LayoutRuleRec& Current,
                  std::string_view WrittenBase, const std::string* WrittenLaid,
                  LayoutFieldRec& F, std::string& With) {
  // Each thread's buffers serve game after game.
  thread_local std::string Base, Laid, Back;
  Base.assign(WrittenBase);
  LayoutFieldRec Got;
  if (!F.HasRule) F.Rule = Current;
  // The game as the unpacker will see it: the base text may differ once it has the tag, so a
  // second try measures the edits on that base.
  for (int Try = 0; Try < 2; ++Try) {
    if (Try > 0 || !WrittenLaid) {
      Laid.clear();
      RenderByRule(Base, F.Rule, Laid);
    }
    F.Edits = FindLayoutEdits(Try > 0 || !WrittenLaid ? Laid : *WrittenLaid, Text);
    if (!WithLayoutField(Written, F, With) || !LaysOut(With, Current, Base, Got)) return false;
    Back.clear();
    if (LayOutGame(Base, Got.HasRule ? Got.Rule : Current, Got.Edits, Back) && Back == Text)
      return true;
  }
  return false;
}

// A game whose exceptions to the rule in force cost more than this share of its text, and
// more than OwnRuleFloor bytes, tries a rule of its own (a file of another writer joined on).
constexpr size_t OwnRuleShare = 64;
constexpr size_t OwnRuleFloor = 8;

}  // namespace

bool AddGameLayout(std::string_view Text, const LayoutRuleRec& Rule, std::string& Written,
                   LayoutRuleRec* OwnGuess) {
  thread_local std::string Base, Laid;  // kept from game to game
  Laid.clear();
  LayoutFieldRec F;
  if (!LaysOut(Written, Rule, Base, F)) return false;
  RenderByRule(Base, Rule, Laid);
  if (Laid == Text) return true;  // no exceptions: no field
  F = LayoutFieldRec{};
  std::string With;
  const bool Fits = WithFieldFor(Written, Text, Rule, Base, &Laid, F, With);
  const size_t Cost = Fits ? With.size() - std::min(With.size(), Written.size()) : SIZE_MAX;
  if (Cost > OwnRuleFloor && Cost > Text.size() / OwnRuleShare) {
    LayoutFieldRec Own;
    Own.HasRule = true;
    Own.GameOnly = true;
    // Most likely the rule the game before was given, or the rule in force itself (a game
    // laid out by it but for a few blanks more).
    const LayoutRuleRec Guesses[] = {OwnGuess ? *OwnGuess : Rule, Rule};
    Own.Rule = FindLayoutRule(Text, Guesses);
    if (OwnGuess) *OwnGuess = Own.Rule;
    std::string OwnWith;
    if (!(Own.Rule == Rule) && WithFieldFor(Written, Text, Rule, Base, nullptr, Own, OwnWith) &&
        (!Fits || OwnWith.size() < With.size())) {
      Written.swap(OwnWith);
      return true;
    }
  }
  if (!Fits) return false;
  Written.swap(With);
  return true;
}

size_t AddChunkLayout(std::string_view Chunk, bool AtStart, const LayoutRuleRec& Rule,
                      ChunkPackRec& Rec) {
  // Each game's text, found as the packer found it; those set aside are passed over.
  struct SpanRec {
    size_t Begin;
    bool Packed;
  };
  std::vector<SpanRec> Spans;
  GameScanRec Scan;
  Scan.AtStart = AtStart;
  GameTextRec G;
  size_t Reject = 0, Packed = 0;
  while (NextGameText(Chunk, true, Scan, G) == GameScan::Game) {
    const std::string_view Text = Chunk.substr(G.Begin, G.End - G.Begin);
    const bool Aside = Reject < Rec.Rejects.size() && Rec.Rejects[Reject].Text == Text;
    Reject += Aside;
    Packed += !Aside;
    Spans.push_back({G.Begin, !Aside});
  }
  const size_t Lead = AtStart || Spans.empty() ? 0 : Spans.front().Begin;
  if (AtStart && !Spans.empty()) Spans.front().Begin = 0;
  // Each game's records: a long game's continuation records go with it.
  std::vector<size_t> GameEnds;
  for (size_t R = 0; R < Rec.GameEnds.size(); ++R)
    if (R + 1 == Rec.GameEnds.size() ||
        !BeginsContinuationRecord(std::string_view(Rec.Packed).substr(Rec.GameEnds[R])))
      GameEnds.push_back(Rec.GameEnds[R]);
  if (Packed != GameEnds.size() || Reject != Rec.Rejects.size()) {
    Rec.LayoutMisses += GameEnds.size();
    return Lead;
  }
  std::string Out;
  std::vector<size_t> Ends, Records;
  std::string Game;
  size_t From = 0, K = 0;
  // The games of another writer joined on come one after another: each is laid out by the
  // rule found for the one before, most likely, which the search tries first.
  LayoutRuleRec OwnGuess;
  OwnGuess.Wrap = 0;
  for (size_t S = 0; S < Spans.size(); ++S) {
    if (!Spans[S].Packed) continue;
    const size_t End = S + 1 < Spans.size() ? Spans[S + 1].Begin : Chunk.size();
    Game.assign(Rec.Packed, From, GameEnds[K] - From);
    Rec.LayoutMisses +=
        !AddGameLayout(Chunk.substr(Spans[S].Begin, End - Spans[S].Begin), Rule, Game, &OwnGuess);
    WrittenRecordEnds(Game, Records);
    for (const size_t E : Records) Ends.push_back(Out.size() + E);
    Out += Game;
    From = GameEnds[K++];
  }
  Rec.Packed.swap(Out);
  Rec.GameEnds.swap(Ends);
  return Lead;
}

bool SetVolumeRule(std::string& Written, size_t Begin, size_t& End, const LayoutRuleRec& Rule,
                   bool& OwnRule) {
  const std::string_view Game = std::string_view(Written).substr(Begin, End - Begin);
  std::string Base;
  LayoutFieldRec F;
  OwnRule = false;
  if (!LaysOut(Game, Rule, Base, F)) return false;
  // A game laid out by its own rule leaves the volume's to the next game.
  OwnRule = F.HasRule && F.GameOnly;
  if (OwnRule) return false;
  F.HasRule = true;
  F.Rule = Rule;
  std::string With;
  if (!WithLayoutField(Game, F, With)) return false;
  // The game as the unpacker will read it must be the same game with the same field: a tag
  // section whose last line is no whole tag would take the field into that line.
  std::string Again;
  LayoutFieldRec Got;
  if (!LaysOut(With, Rule, Again, Got) || Again != Base || !(Got == F)) return false;
  Written.replace(Begin, End - Begin, With);
  End = Begin + With.size();
  return true;
}

void WrittenRecordEnds(std::string_view Written, std::vector<size_t>& Ends) {
  // No packed line holds a line end: every second one ends a record.
  Ends.clear();
  bool Second = false;
  for (size_t P = Written.find(CrLf); P != std::string_view::npos; P = Written.find(CrLf, P + 2)) {
    if (Second) Ends.push_back(P + 2);
    Second = !Second;
  }
}
