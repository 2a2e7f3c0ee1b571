// The layout of a game: the rule a volume's games are rendered by, a game's edits to it, and
// the layout field of the extra tag that carries both.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/codec/annotation_tag.h"
#include "core/codec/layout_edits.h"
#include "core/codec/layout_field.h"
#include "core/codec/layout_rule.h"

namespace {

std::string Applied(std::string_view From, const std::vector<LayoutEditRec>& Edits) {
  std::string Out;
  EXPECT_TRUE(ApplyLayoutEdits(From, Edits, Out));
  return Out;
}

TEST(LayoutEdits, TurnTheRenderedTextIntoTheWantedOne) {
  const struct {
    const char* Name;
    std::string From, To;
    size_t MaxEdits;  // at most this many edits for the pair
  } Cases[] = {
      {"same", "1.e4 e5\r\n", "1.e4 e5\r\n", 0},
      {"line ends", "a\r\nb\r\n", "a\nb\n", 2},
      {"a break moved", "1.e4 e5 2.Nf3\nNc6 1-0\n", "1.e4 e5\n2.Nf3 Nc6 1-0\n", 2},
      {"before the first byte", "[Event \"x\"]\n", "\xEF\xBB\xBF[Event \"x\"]\n", 1},
      {"after the last byte", "1-0\n\n", "1-0\n\n\n\x1a", 1},
      {"no line end at the end", "1-0\n", "1-0", 1},
      {"from nothing", "", "text", 1},
      {"to nothing", "text", "", 1},
  };
  for (const auto& C : Cases) {
    const std::vector<LayoutEditRec> Edits = FindLayoutEdits(C.From, C.To);
    EXPECT_EQ(Applied(C.From, Edits), C.To) << C.Name;
    EXPECT_LE(Edits.size(), C.MaxEdits) << C.Name;
  }
}

// Random texts of few letters, near each other and far apart; a small limit makes the far
// ones take the single replacing edit.
TEST(LayoutEdits, AnyPairComesBackWithinTheLimitOrWithout) {
  std::mt19937 Rng(21);
  const auto Text = [&](size_t Len) {
    std::string S;
    for (size_t I = 0; I < Len; ++I) S += " \n\rab"[Rng() % 5];
    return S;
  };
  for (int I = 0; I < 500; ++I) {
    const std::string A = Text(Rng() % 60);
    std::string B = A;
    for (int K = int(Rng() % 6); K > 0 && !B.empty(); --K) B[Rng() % B.size()] = "\n x"[Rng() % 3];
    if (I % 3 == 0) B = Text(Rng() % 60);
    for (const size_t Max : {size_t(4), size_t(600)}) {
      EXPECT_EQ(Applied(A, FindLayoutEdits(A, B, Max)), B) << I;
    }
  }
}

// A long game (an engine's, 40 KB of comments) laid out but for a byte near its start and a
// line end more at the file's end: two small edits, not one that holds the whole text. Text
// that differs all through still comes back, as one edit.
TEST(LayoutEdits, FarApartDifferencesInALongTextStaySmall) {
  std::string Long;
  for (int I = 0; Long.size() < 100000; ++I) Long += "{d=" + std::to_string(I) + ", pv=e4 e5} ";
  std::string Wanted = Long;
  Wanted[10] = 'x';
  Wanted += "\n";
  const std::vector<LayoutEditRec> Edits = FindLayoutEdits(Long, Wanted);
  EXPECT_EQ(Applied(Long, Edits), Wanted);
  size_t Inserted = 0;
  for (const LayoutEditRec& E : Edits) Inserted += E.Insert.size();
  EXPECT_LE(Inserted, 2u);
  std::string Other(Long.size(), 'q');
  EXPECT_EQ(Applied(Long, FindLayoutEdits(Long, Other)), Other);
}

// The edits of the greedy search walked back over every round's whole row of reaches, as
// they were first found: the search keeps fewer reaches, and must give the very same edits
// (they are in the packed bytes).
std::vector<LayoutEditRec> EditsByWholeRows(std::string_view R, std::string_view W, long Max) {
  size_t Head = 0;
  while (Head < R.size() && Head < W.size() && R[Head] == W[Head]) ++Head;
  size_t Tail = 0;
  while (Tail < R.size() - Head && Tail < W.size() - Head &&
         R[R.size() - 1 - Tail] == W[W.size() - 1 - Tail])
    ++Tail;
  const std::string_view X = R.substr(Head, R.size() - Head - Tail);
  const std::string_view Y = W.substr(Head, W.size() - Head - Tail);
  std::vector<LayoutEditRec> Edits;
  if (X.empty() && Y.empty()) return Edits;
  Max = std::min(Max, long(X.size() + Y.size()));
  const long N = long(X.size()), M = long(Y.size()), Off = Max + 1;
  std::vector<long> V(size_t(2 * Off + 1), 0);
  std::vector<std::vector<long>> Rows;
  // The search gives up past Max rounds or 16 passes' steps over the texts (64K at least).
  const size_t MaxSteps = std::max(size_t(64) << 10, 16 * (X.size() + Y.size()));
  size_t Work = 0;
  const std::vector<LayoutEditRec> GivenUp = {{uint32_t(Head), uint32_t(X.size()), std::string(Y)}};
  long D = 0;
  for (bool Found = false; !Found; ++D) {
    if (D > Max) return GivenUp;
    Rows.push_back(V);
    for (long K = -D; K <= D && !Found; K += 2) {
      long Xp = (K == -D || (K != D && V[size_t(Off + K - 1)] < V[size_t(Off + K + 1)]))
                    ? V[size_t(Off + K + 1)]
                    : V[size_t(Off + K - 1)] + 1;
      long Yp = Xp - K;
      const long From = Xp;
      while (Xp < N && Yp < M && X[size_t(Xp)] == Y[size_t(Yp)]) ++Xp, ++Yp;
      Work += 1 + size_t(Xp - From);
      if (Work > MaxSteps) return GivenUp;
      V[size_t(Off + K)] = Xp;
      Found = Xp >= N && Yp >= M;
    }
  }
  --D;
  std::vector<std::pair<long, bool>> Steps;  // where in X, an insertion (of Y's byte at X - K)
  std::vector<long> Ys;
  for (long Xp = N, Yp = M, Dd = D; Dd > 0; --Dd) {
    const std::vector<long>& P = Rows[size_t(Dd)];
    const long K = Xp - Yp;
    const bool Down = K == -Dd || (K != Dd && P[size_t(Off + K - 1)] < P[size_t(Off + K + 1)]);
    const long PK = Down ? K + 1 : K - 1;
    Xp = P[size_t(Off + PK)];
    Yp = Xp - PK;
    Steps.push_back({Xp, Down});
    Ys.push_back(Yp);
  }
  size_t Kept = 0;
  for (size_t I = Steps.size(); I-- > 0;) {
    const size_t A = Head + size_t(Steps[I].first);
    const bool Ins = Steps[I].second;
    const std::string Text = Ins ? std::string(1, Y[size_t(Ys[I])]) : std::string();
    if (!Edits.empty() && A == Kept) {
      Edits.back().Delete += !Ins;
      Edits.back().Insert += Text;
    } else {
      Edits.push_back({uint32_t(A - Kept), uint32_t(!Ins), Text});
    }
    Kept = A + !Ins;
  }
  return Edits;
}

TEST(LayoutEdits, AreTheEditsOfTheWholeSearchWalkedBack) {
  std::mt19937 Rng(5);
  const auto Text = [&](size_t Len) {
    std::string S;
    for (size_t I = 0; I < Len; ++I) S += " \n\rab"[Rng() % 5];
    return S;
  };
  for (int I = 0; I < 3000; ++I) {
    const std::string A = Text(Rng() % (I < 2000 ? 40 : 400));
    std::string B = A;
    for (int K = int(Rng() % 30); K > 0 && !B.empty(); --K) {
      const size_t P = Rng() % B.size();
      if (Rng() % 3 == 0) B.erase(P, 1 + Rng() % 3);
      else if (Rng() % 2 == 0) B.insert(P, 1 + Rng() % 3, "\n x"[Rng() % 3]);
      else B[P] = "\n x"[Rng() % 3];
    }
    if (I % 5 == 0) B = Text(Rng() % (I < 2000 ? 60 : 4000));
    const size_t Max = I % 4 == 0 ? 8 : 600;
    EXPECT_EQ(FindLayoutEdits(A, B, Max), EditsByWholeRows(A, B, long(Max))) << I;
  }
}

TEST(LayoutEdits, AnEditPastTheTextIsRefused) {
  std::string Out;
  EXPECT_FALSE(ApplyLayoutEdits("abc", {{2, 2, ""}}, Out));
  EXPECT_FALSE(ApplyLayoutEdits("abc", {{4, 0, "x"}}, Out));
  EXPECT_FALSE(ApplyLayoutEdits("abc", {{1, 1, ""}, {2, 0, ""}}, Out));
}

LayoutRuleRec SomeRule() {
  LayoutRuleRec R;
  R.LineEnd = LineEndKind::Lf;
  R.TagGap = 0;
  R.GameGap = 2;
  R.SpacedNumbers = true;
  R.Wrap = 79;
  R.Unit = LayoutRuleRec::Plies;
  R.BreakAfter = true;
  R.ResultGap = 2;
  R.BlackNumbers = false;
  return R;
}

TEST(LayoutRule, EveryRuleHasOneCodeThatReadsBack) {
  std::vector<LayoutRuleRec> Rules = {LayoutRuleRec{}, SomeRule()};
  for (const LineEndKind E : {LineEndKind::Cr, LineEndKind::LfCr}) {
    LayoutRuleRec R = SomeRule();
    R.LineEnd = E;
    R.Wrap = MaxLayoutWrap;
    Rules.push_back(R);
  }
  for (const LayoutRuleRec& R : Rules) {
    LayoutRuleRec Back;
    ASSERT_TRUE(LayoutRuleFromCode(LayoutRuleCode(R), Back));
    EXPECT_TRUE(Back == R) << LayoutRuleCode(R);
  }
  LayoutRuleRec Back;
  EXPECT_FALSE(LayoutRuleFromCode(uint64_t(MaxLayoutWrap + 1) << 13 | 1 << 10, Back));  // too wide
  EXPECT_FALSE(LayoutRuleFromCode(0, Back));  // no blank before the result
}

// A game as layout_game_text.h gives it: CR LF lines.
const std::string Canonical =
    "[Event \"x\"]\r\n[Result \"1-0\"]\r\n\r\n"
    "1.e4 {at 1.0s and 2.5s} 1... e5 2.Nf3 (2.f4 exf4) 2... Nc6 3.Bb5 ; a comment\r\n"
    "%escape 3... a6 1-0\r\n\r\n";

// Numbers inside a comment or a variation are not split, Black's main-line numbers go, a ";"
// comment still ends its line and "%" begins none but after it.
TEST(LayoutRule, RenderChangesOnlyTheBlanksAndLinesBetweenWords) {
  LayoutRuleRec R = SomeRule();
  R.Wrap = 10;
  R.Unit = LayoutRuleRec::Words;
  R.BreakAfter = false;
  std::string Out;
  RenderByRule(Canonical, R, Out);
  EXPECT_EQ(Out,
            "[Event \"x\"]\n[Result \"1-0\"]\n"
            "1. e4 {at\n1.0s and\n2.5s} e5\n2. Nf3\n(2.f4\nexf4) Nc6\n3. Bb5\n; a comment\n"
            "%escape a6\n1-0\n\n\n");
}

TEST(LayoutRule, NoWrapPutsTheMoveTextOnOneLine) {
  LayoutRuleRec R;
  R.LineEnd = LineEndKind::Lf;
  std::string Out;
  RenderByRule("[Event \"x\"]\r\n\r\n1.e4 e5\r\n2.Nf3 1-0\r\n\r\n", R, Out);
  EXPECT_EQ(Out, "[Event \"x\"]\n\n1.e4 e5 2.Nf3 1-0\n\n");
  Out.clear();
  RenderByRule("[Event \"x\"]\r\n\r\n", R, Out);  // a game without move text
  EXPECT_EQ(Out, "[Event \"x\"]\n\n");
}

TEST(LayoutField, ReadsBackWhatIsWritten) {
  LayoutFieldRec F;
  F.HasRule = true;
  F.Rule = SomeRule();
  F.Edits = {{0, 0, "\xEF\xBB\xBF"}, {5, 1, "\n"}, {3, 2, " "}, {0, 1, ""}, {9, 0, "_~'x"}};
  std::string Data;
  AppendLayoutField(Data, F, "\n");
  Data += "U";  // the annotations after it
  for (const char C : Data)
    EXPECT_TRUE(C > 32 && C < 127 && C != '"' && C != '\\' && C != '[' && C != ']');
  LayoutFieldRec Back;
  size_t P = 0;
  ASSERT_TRUE(ReadLayoutField(Data, P, Back, nullptr));
  EXPECT_TRUE(Back == F);
  EXPECT_EQ(Data.substr(P), "U");
  // Without a rule of its own, a line end edit takes the rule in force.
  LayoutFieldRec Edits;
  Edits.Edits = {{1, 1, "\r\n"}};
  Data.clear();
  AppendLayoutField(Data, Edits, "\r\n");
  ASSERT_TRUE(ReadLayoutField(Data, P, Back, &F.Rule));
  EXPECT_EQ(Back.Edits[0].Insert, "\n");
  // A game's own rule reads back as its own, not the volume's.
  LayoutFieldRec Own = F;
  Own.GameOnly = true;
  Data.clear();
  AppendLayoutField(Data, Own, "\n");
  EXPECT_EQ(Data[0], 'O');
  ASSERT_TRUE(ReadLayoutField(Data, P, Back, nullptr));
  EXPECT_TRUE(Back == Own);
}

TEST(LayoutField, DamagedFieldsDoNotRead) {
  LayoutFieldRec F;
  F.Edits = {{2, 0, "ab"}};
  std::string Good;
  AppendLayoutField(Good, F, "\n");
  LayoutFieldRec Back;
  size_t P = 0;
  for (const std::string& Bad :
       {Good.substr(0, Good.size() - 1), std::string("L"), std::string("L0"), std::string("L01"),
        std::string("L0120~G1'"), std::string("L01200"),
        std::string("O0") + Good.substr(2)}) {  // a game's own rule that is none
    EXPECT_FALSE(ReadLayoutField(Bad, P, Back, nullptr)) << Bad;
  }
  // No field at all: nothing read, and the value is all the annotations'.
  ASSERT_TRUE(ReadLayoutField("U|2", P, Back, nullptr));
  EXPECT_EQ(P, 0u);
}

// A reader of the format as it was takes a value with the layout field for another program's
// tag: its annotations reader refuses it, so it writes the game with the tag lines as they are.
TEST(LayoutField, IsNoPartOfTheGrammarBeforeIt) {
  GameAnnotations A;
  EXPECT_FALSE(
      ReadAnnotations("L0"
                      "1"
                      "0"
                      "3",
                      A));
  std::string_view Value =
      "L01"
      "03U";
  ASSERT_TRUE(SkipLayoutField(Value));
  EXPECT_EQ(Value, "U");
  ASSERT_TRUE(ReadAnnotations(Value, A));
  EXPECT_TRUE(A.UnknownResult);
}

}  // namespace
