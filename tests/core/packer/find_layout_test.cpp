// The rule found from a file's first bytes renders them as their writer did: for samples
// written by rules of every line unit, both break modes and many widths, the rule found
// renders every game of the sample to the sample's very bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/codec/layout_rule.h"
#include "core/packer/find_layout.h"
#include "support/test_files.h"

namespace {

// A game in the standard layout, long enough to break at any width tried.
std::string BaseGame(int N) {
  std::string Moves;
  const char* Plies[] = {"Nf3", "Nf6", "Ng1", "Ng8"};
  for (int Ply = 0; Ply < 60 + N % 7; ++Ply) {
    if (Ply % 2 == 0) Moves += std::to_string(Ply / 2 + 1) + ".";
    Moves += Plies[Ply % 4];
    if (Ply % 9 == N % 9) Moves += " {a remark on move " + std::to_string(Ply) + "}";
    Moves += " ";
  }
  return "[Event \"g" + std::to_string(N) + "\"]\r\n[Result \"1/2-1/2\"]\r\n\r\n" + Moves +
         "1/2-1/2\r\n\r\n";
}

TEST(FindLayoutRule, TheRuleFoundRendersTheSampleAsItsWriterDid) {
  for (int Unit = 0; Unit < 4; ++Unit) {
    for (const bool After : {false, true}) {
      for (const uint32_t Wrap : {24u, 40u, 61u, 79u, 80u, 90u}) {
        LayoutRuleRec Writer;
        Writer.LineEnd = LineEndKind::Lf;
        Writer.Unit = LayoutRuleRec::UnitKind(Unit);
        Writer.BreakAfter = After;
        Writer.Wrap = Wrap;
        std::string Sample;
        for (int N = 0; N < 40; ++N) RenderByRule(BaseGame(N), Writer, Sample);
        const LayoutRuleRec Found = FindLayoutRule(Sample);
        std::string Again;
        for (int N = 0; N < 40; ++N) RenderByRule(BaseGame(N), Found, Again);
        EXPECT_TRUE(Again == Sample) << "unit " << Unit << " after " << After << " wrap " << Wrap;
      }
    }
  }
}

// The search's shortcuts (a guess from the first words, walks cut short, wraps skipped that
// break alike) must find the very rule that trying every rule finds, ties to the first: the
// rule is in the packed bytes. Samples that no rule lays out exactly (breaks moved at random,
// two writers joined, lines too long to wrap, ";" comments and "%" words that fix breaks)
// give every rule misses, so every shortcut is taken.
TEST(FindLayoutRule, FindsTheRuleThatTryingEveryRuleFinds) {
  std::mt19937 Rng(7);
  const auto Game = [&](int N) {
    std::string G = BaseGame(N);
    const size_t At = G.find("\r\n\r\n") + 4;
    if (N % 5 == 1) G.insert(At, "{" + std::string(30 + Rng() % 200, 'c') + "} ");
    if (N % 7 == 2) G.insert(At, "; a line comment\r\n");
    if (N % 6 == 3) G.insert(G.find(' ', At + 40) + 1, "%escape ");
    return G;
  };
  for (int Case = 0; Case < 60; ++Case) {
    LayoutRuleRec A, B;
    A.LineEnd = B.LineEnd = LineEndKind::Lf;
    A.Unit = LayoutRuleRec::UnitKind(Rng() % 4);
    B.Unit = LayoutRuleRec::UnitKind(Rng() % 4);
    A.BreakAfter = Rng() % 2;
    B.BreakAfter = Rng() % 2;
    A.Wrap = 20 + Rng() % 90;
    B.Wrap = Case % 4 == 0 ? 0 : 20 + Rng() % 300;
    std::string Sample;
    const int Games = 1 + int(Rng() % 30);
    for (int N = 0; N < Games; ++N) RenderByRule(Game(N + Case), N < Games / 2 ? B : A, Sample);
    // Breaks moved: a line end made a blank, or a blank a line end.
    for (int Moved = int(Rng() % 12); Moved > 0; --Moved) {
      const size_t P = Rng() % Sample.size();
      if (Sample[P] == ' ' && P > 0 && Sample[P - 1] != '\n') Sample[P] = '\n';
      else if (Sample[P] == '\n' && P + 1 < Sample.size() && Sample[P + 1] != '\n' &&
               Sample[P + 1] != '[' && P > 0 && Sample[P - 1] != '\n')
        Sample[P] = ' ';
    }
    const LayoutRuleRec Plain = FindLayoutRulePlain(Sample);
    EXPECT_TRUE(FindLayoutRule(Sample) == Plain)
        << "case " << Case << ": " << LayoutRuleCode(FindLayoutRule(Sample)) << " against "
        << LayoutRuleCode(Plain);
    // A guess at the rule, right, wrong or no rule of the search at all, changes nothing.
    LayoutRuleRec Odd = A;
    Odd.Wrap = Rng() % 2 ? 5 : MaxLayoutWrap;
    const LayoutRuleRec Guesses[] = {A, B, Plain, Odd};
    for (size_t G = 0; G < 4; ++G) {
      EXPECT_TRUE(FindLayoutRule(Sample, std::span(Guesses + G, 1)) == Plain)
          << "case " << Case << " guess " << LayoutRuleCode(Guesses[G]);
      EXPECT_TRUE(FindLayoutRule(Sample, std::span(Guesses, G + 1)) == Plain)
          << "case " << Case << " guesses up to " << G;
    }
  }
}

// The same over what is published: each corpus file's first bytes, as a volume's rule is
// found, and its games one by one, as a game's own rule is.
TEST(FindLayoutRule, FindsTheRuleThatTryingEveryRuleFindsInTheCorpus) {
  REQUIRE_CORPUS();
  for (const char* Name :
       {"engine/tcec_cup7_final.pgn", "engine/cutechess_avalanche_selfplay.pgn",
        "raw/pychess_stockfish-learning.pgn", "raw/modern_cct2023_knockouts_eval.pgn",
        "raw/chesslablab_Kasparov.pgn", "raw/pychess_utf8-bom.pgn",
        "clean/pgn2tex_tatamast22.pgn", "clean/modern_chesscom_faheem.pgn",
        "raw/pychess_chessbase-empty-line.pgn", "clean/modern_lichess_chessgpt.pgn"}) {
    const std::string Text = ReadWholeFile(CorpusFile(Name));
    const std::string_view Sample = std::string_view(Text).substr(0, LayoutSampleBytes);
    EXPECT_TRUE(FindLayoutRule(Sample) == FindLayoutRulePlain(Sample)) << Name;
    size_t Begin = 0;
    for (int Games = 0; Games < 150 && Begin < Text.size(); ++Games) {
      size_t End = Text.find("\n[Event ", Begin + 1);
      End = End == std::string::npos ? Text.size() : End + 1;
      const std::string_view One = std::string_view(Text).substr(Begin, End - Begin);
      EXPECT_TRUE(FindLayoutRule(One) == FindLayoutRulePlain(One)) << Name << " at " << Begin;
      Begin = End;
    }
  }
}

}  // namespace
