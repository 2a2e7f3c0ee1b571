#include <gtest/gtest.h>

#include "pack_fixture.h"

namespace {

TEST(PackExamples, LinesPackToTheirBytes) {
  const struct {
    const char* Pgn;
    const char* Packed;
  } Cases[] = {
      {"[Event \"Moscow\"]\r\n[Site \"London\"]\r\n[Result \"1-0\"]\r\n\r\n"
       "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\r\n",
       "\xF9\x03\x82\xFD\x22\x4C\x6F\x6E\x64\x6F\x6E\x22\x5D\x20\xFB\x05\r\n"
       "\x08\x09\xB9\x0F\x77\x06\x51\x78\x66\x37\x23\x20\x27\r\n"},
      {"[Event \"Moscow\"]\r\n\r\n1. e4 e5 1-0\r\n", "\xF9\x03\x82\r\n\x08\x09\x27\r\n"},
      {"[Site \"London\"]\r\n\r\n1. e4 e5 1-0\r\n",
       "\xFD\x22\x4C\x6F\x6E\x64\x6F\x6E\x22\x5D\x20\r\n\x08\x09\x27\r\n"},
      {"[Result \"1-0\"]\r\n\r\n1. e4 e5 1-0\r\n", "\xFB\x05\r\n\x08\x09\x27\r\n"},
      // Move text over several lines, with empty lines inside and numbers in every form.
      {"[Result \"1-0\"]\r\n\r\n1.e4 e5\r\n\r\n2. Qh5 Nc6 3. Bc4\r\n3... Nf6 4.\r\nQxf7# 1-0\r\n",
       "\xFB\x05\r\n\x08\x09\xB9\x0F\x77\x06\x51\x78\x66\x37\x23\x20\x27\r\n"},
  };
  for (const auto& C : Cases) {
    const PackOutcome O = RunPack(C.Pgn);
    EXPECT_EQ(O.ExitCode, 0) << C.Pgn;
    EXPECT_EQ(O.Screen, PackedScreen(1)) << C.Pgn;
    EXPECT_EQ(O.Packed, VersionLine + C.Packed) << C.Pgn;
  }
}

TEST(PackExamples, GamesWithoutMoveTextGetAnEmptyMoveLine) {
  const struct {
    const char* Pgn;
    const char* Packed;
    int Games;
  } Cases[] = {
      // A tag section followed by another, and one that runs into the end of the file: its
      // last line is packed too.
      {"[Event \"Moscow\"]\n\n[Result \"1-0\"]\n\n1. e4 1-0\n\n[Round \"?\"]\n[Result \"1-0\"]",
       "\xF9\x03\x82\r\n\r\n\xFB\x05\r\n\x08\x27\r\n\xFC\x9A\xFB\x05\r\n\r\n", 3},
      // A move text without a result runs to the end of the file.
      {"[Result \"1-0\"]\n\n1. e4 e5\n2. Nf3", "\xFB\x05\r\n\x08\x09\x05\r\n", 1},
      // A line right after the tags, without an empty line, belongs to the tag section unless
      // it begins a move text.
      {"[Result \"1-0\"]\nWhite wins\n\n1. e4 1-0\n", "\xFB\x05White wins \r\n\x08\x27\r\n", 1},
      {"[Result \"1-0\"]\n1-0\n2. e4\n\n1. e4 1-0\n", "\xFB\x05" "1-0 2. e4 \r\n\x08\x27\r\n", 1},
  };
  for (const auto& C : Cases) {
    const PackOutcome O = RunPack(C.Pgn);
    EXPECT_EQ(O.Screen, PackedScreen(C.Games)) << C.Pgn;
    EXPECT_EQ(O.Packed, VersionLine + C.Packed) << C.Pgn;
  }
}

// Games whose tags run into their moves, and moves into the next tags, with no empty line
// anywhere: each line that begins a move text ends its tag section, and the games pack as
// they would with the empty lines.
TEST(PackExamples, AMoveTextRightAfterTheTagsEndsTheTagSection) {
  const auto WithoutEmptyLines = [](std::string Pgn, const std::string& Eol) {
    for (size_t At; (At = Pgn.find(Eol + Eol)) != std::string::npos;) Pgn.erase(At, Eol.size());
    return Pgn;
  };
  const struct {
    std::string Name, Pgn, Packed;
    int Games;
  } Cases[] = {
      {"CR LF", WithoutEmptyLines(Games(3), "\r\n"), PackedGames(3), 3},
      {"LF", WithoutEmptyLines(Games(60, "\n"), "\n"), PackedGames(60), 60},
      {"some empty lines missing", Game(1, "\n") + WithoutEmptyLines(Game(2, "\n"), "\n") + "\n" + Game(3, "\n"),
       PackedGames(3), 3},
      {"moves glued to their numbers", "[Result \"1-0\"]\n1.e4 e5 1-0\n", VersionLine + "\xFB\x05\r\n\x08\x09\x27\r\n", 1},
      {"moves indented", "[Result \"1-0\"]\n \t1. e4 1-0\n", VersionLine + "\xFB\x05\r\n\x08\x27\r\n", 1},
      {"moves on the last line", "[Result \"1-0\"]\n1. e4 1-0", VersionLine + "\xFB\x05\r\n\x08\x27\r\n", 1},
      {"moves after a line that is not a tag", "[Result \"1-0\"]\nWhite wins\n1. e4 1-0\n",
       VersionLine + "\xFB\x05White wins \r\n\x08\x27\r\n", 1},
  };
  for (const auto& C : Cases) {
    const PackOutcome O = RunPack(C.Pgn);
    EXPECT_EQ(O.Screen, PackedScreen(C.Games)) << C.Name;
    EXPECT_EQ(O.Packed, C.Packed) << C.Name;
  }
}

TEST(PackExamples, LongWordsAndFullLinesSurviveWhole) {
  const std::string LongTag = "\"" + std::string(100, 'w') + "\"]";
  std::string LongMove(40, 'a');
  std::string FullLine = "a9";  // 255 characters of unknown words: 256 packed bytes
  while (FullLine.size() < 254) FullLine += " a9";
  FullLine += "9";
  const PackOutcome O = RunPack("[Source " + LongTag + "\n\n1. " + LongMove + " e4\n" + FullLine +
                                "\nNf3 1-0\n");
  EXPECT_EQ(O.Screen, PackedScreen(1));
  EXPECT_EQ(O.Packed, VersionLine + "[Source " + LongTag + " \r\n" + LongMove + " \x08" + FullLine +
                          " \x05\x27\r\n");
}

}  // namespace
