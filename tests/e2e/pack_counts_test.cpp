/*
 * Packs whole PGN texts with the built program and compares the screen and the packed file with
 * strings built for the same number of games. RunPack gives each input a new folder, so no run
 * depends on another.
 */
#include <gtest/gtest.h>

#include "pack_fixture.h"

namespace {

TEST(PackCounts, EmptyFileGivesOnlyTheVersionLine) {
  // In the last text only blanks, a tab, line ends and a second Ctrl-Z follow the first one, which
  // does not count as text after the end.
  for (const char* Pgn : {"", "\r\n\r\n", "\n", "\x1A", "\n\n\x1A \r\n\t\x1A\n"}) {
    const PackOutcome O = RunPack(Pgn);
    EXPECT_EQ(O.ExitCode, 0);
    EXPECT_EQ(O.Screen, PackedScreen(0));
    EXPECT_EQ(O.Packed, VersionLine);
  }
}

TEST(PackCounts, ADotForEvery50Games) {
  for (int N : {1, 49, 50, 51, 99, 100, 250}) {
    const PackOutcome O = RunPack(Games(N));
    EXPECT_EQ(O.ExitCode, 0) << N;
    EXPECT_EQ(O.Screen, PackedScreen(N)) << N;
    EXPECT_EQ(O.Packed, PackedGames(N)) << N;
  }
}

TEST(PackCounts, ReadingStopsAt4000Games) {
  // 4000 games already give the message: it comes on reaching the maximum, not on passing it.
  for (int N : {4000, 4001, 4100}) {
    const PackOutcome O = RunPack(Games(N, "\n"));
    EXPECT_EQ(O.ExitCode, 0) << N;
    EXPECT_EQ(O.Screen, MaximumScreen()) << N;
    EXPECT_EQ(O.Packed, PackedGames(4000)) << N;
  }
}

TEST(PackCounts, A4001stTagSectionStopsReadingToo) {
  // The 4000th game has no move text; the next tag section has no slot left.
  std::string Pgn = Games(3999, "\n") + "\n[Event \"Moscow\"]\n\n[Event \"Moscow\"]\n\n1. e4 1-0\n";
  const PackOutcome O = RunPack(Pgn);
  // MaximumScreen() would expect 4000 / 50 = 80 dots; here 3999 / 50 gives 79.
  EXPECT_EQ(O.Screen, Dots(3999) + "\n\n\a Maximum games (4000) reached\n\n\n RovURU file trial.vrz "
                      "written with 4000 games\n" + DoneTail);
  EXPECT_EQ(O.Packed, PackedGames(3999) + "\xF9\x03\x82\r\n\r\n");
}

TEST(PackCounts, LineEndsOfEveryKindGiveTheSamePackedFile) {
  const std::string Expected = PackedGames(60);
  // Reversed line ends (LF CR) are one line end too, not an empty line after every line.
  for (const char* Eol : {"\r\n", "\n", "\r", "\n\r"}) {
    for (const char* End : {"", "\x1A"}) {
      const PackOutcome O = RunPack(Games(60, Eol) + End);
      EXPECT_EQ(O.Screen, PackedScreen(60)) << int(Eol[0]) << int(End[0]);
      EXPECT_EQ(O.Packed, Expected) << int(Eol[0]) << int(End[0]);
    }
  }
}

}  // namespace
