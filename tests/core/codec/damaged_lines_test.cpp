// Packed lines of any bytes: every line the loader can deliver decodes within the unpack
// buffers, and with smaller buffers a line that would not fit ends the run instead of
// writing past them (the sanitizer build checks the second half).
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "support/in_process.h"
#include "unpack_fixture.h"

namespace {

std::string RandomLine(std::mt19937& Rng, size_t Len) {
  std::string Line(Len, ' ');
  for (char& C : Line) {
    do C = char(1 + Rng() % 255);
    while (C == '\r' || C == '\n');
  }
  return Line;
}

}  // namespace

TEST(DamagedLines, AnyLoadableLineDecodesWithinTheUnpackBuffers) {
  std::mt19937 Rng(5);
  DecodeFixtureRec Work;
  PrepareWork(Work);
  for (int Round = 0; Round < 300; ++Round) {
    const size_t Len = Round % 10 == 0 ? MaxPackedSection : 10 + Rng() % MaxPackedSection;
    const int G = AddGame(Work, RandomLine(Rng, Len), RandomLine(Rng, Len));
    const InProcessRun Run = RunInProcess("\n", [&] {
      EXPECT_EQ(DecodeTagLine(Work.Tables, Work.Buf, TagLineOf(Work, G)), "");
      const std::string_view Damage = RestoreTagLines(Work.Buf);
      EXPECT_TRUE(Damage.empty() || Damage == TagTextTooShortMsg) << Damage;
      MoveTextOf(Work, G);
    });
    ASSERT_FALSE(Run.Ended) << Run.Out;
  }
}

TEST(DamagedLines, SmallBuffersEndTheRunInsteadOfOverflowing) {
  std::mt19937 Rng(9);
  for (uint32_t Size : {64u, 300u, 5000u}) {
    DecodeFixtureRec Work;
    PrepareWork(Work, Size);
    int Ended = 0;
    for (int Round = 0; Round < 200; ++Round) {
      const size_t Len = 1 + Rng() % MaxPackedSection;
      const int G = AddGame(Work, RandomLine(Rng, Len), RandomLine(Rng, Len));
      const InProcessRun Run = RunInProcess("\n", [&] {
        TagSectionOf(Work, G);
        MoveTextOf(Work, G);
      });
      if (Run.Ended) {
        ++Ended;
        ASSERT_TRUE(Run.Out.find("logic #3366") != std::string::npos ||
                    Run.Out.find("logic #3365") != std::string::npos)
            << Run.Out;
      }
    }
    EXPECT_GT(Ended, 0) << Size;
  }
}
