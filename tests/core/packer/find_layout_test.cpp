// The rule found from a file's first bytes renders them as their writer did: for samples
// written by rules of every line unit, both break modes and many widths, the rule found
// renders every game of the sample to the sample's very bytes.
#include <gtest/gtest.h>

#include <string>

#include "core/codec/layout_rule.h"
#include "core/packer/find_layout.h"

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

}  // namespace
