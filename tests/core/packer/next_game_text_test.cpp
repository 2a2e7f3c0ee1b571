/*
 * Checks where NextGameText cuts PGN input into games and which line number it gives each. GamesOf
 * runs it over a complete input and collects the cut texts, which the tables compare with the
 * expected ones. The last test gives it a prefix first and then the whole input, and wants the
 * same games. The scan record carries position and line count from call to call, so one record
 * serves one input from start to end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/packer/any_pgn_game.h"

namespace {

// Holds a copy of the game's bytes, so comparing two of them checks both ends of the cut as well
// as the line number.
struct FoundGame {
  std::string Text;
  int64_t FirstLine;
  bool operator==(const FoundGame&) const = default;
};

// gtest prints a game through this when a comparison fails, such as 5:[text], instead of dumping
// the object's bytes.
std::ostream& operator<<(std::ostream& Os, const FoundGame& G) {
  return Os << G.FirstLine << ":[" << G.Text << "]";
}

// Every game of Input, the whole input given at once.
std::vector<FoundGame> GamesOf(std::string_view Input) {
  std::vector<FoundGame> Games;
  GameScanRec Scan;
  GameTextRec Game;
  for (;;) {
    const GameScan R = NextGameText(Input, true, Scan, Game);
    if (R != GameScan::Game) {
      // With the whole input given, asking for more would be wrong, so the only other answer
      // accepted is End. The loop is left either way and cannot spin.
      EXPECT_EQ(R, GameScan::End);
      break;
    }
    Games.push_back({std::string(Input.substr(Game.Begin, Game.End - Game.Begin)), Game.FirstLine});
  }
  return Games;
}

TEST(NextGameText, FindsEachGameAndItsFirstLine) {
  const struct {
    const char* Name;
    std::string Input;
    std::vector<FoundGame> Games;
  } Cases[] = {
      {"two games, empty line between",
       "[A \"1\"]\n\n1. e4 1-0\n\n[B \"2\"]\n\n1. d4 0-1\n",
       {{"[A \"1\"]\n\n1. e4 1-0\n", 1}, {"[B \"2\"]\n\n1. d4 0-1\n", 5}}},
      {"byte-order mark skipped",
       "\xEF\xBB\xBF[A \"1\"]\n\n1. e4 *\n",
       {{"[A \"1\"]\n\n1. e4 *\n", 1}}},
      {"CR-only line ends", "[A \"1\"]\r\r1. e4 1-0\r\r[B \"2\"]\r1-0\r",
       {{"[A \"1\"]\r\r1. e4 1-0\r", 1}, {"[B \"2\"]\r1-0\r", 5}}},
      {"LF CR and CR LF each one line end", "[A \"1\"]\n\r\n\r1. e4 1-0\r\n\r\n[B \"2\"]\n\r1-0",
       {{"[A \"1\"]\n\r\n\r1. e4 1-0\r\n", 1}, {"[B \"2\"]\n\r1-0", 5}}},
      {"comment over lines with an empty line and a [ line",
       "[A \"1\"]\n\n1. e4 {a\n\n[B \"x\"] 1-0\n} e5 1/2-1/2\n[C \"3\"]\n*\n",
       {{"[A \"1\"]\n\n1. e4 {a\n\n[B \"x\"] 1-0\n} e5 1/2-1/2\n", 1}, {"[C \"3\"]\n*\n", 7}}},
      {"result inside a variation and a ; comment ends nothing",
       "[A \"1\"]\n1. e4 (1. d4 1-0\n[X \"y\"]) ; 0-1\ne5 0-1 junk\n",
       {{"[A \"1\"]\n1. e4 (1. d4 1-0\n[X \"y\"]) ; 0-1\ne5 0-1 junk\n", 1}}},
      {"missing result: next tag section ends the game",
       "[A \"1\"]\n\n1. e4 e5\n\n[B \"2\"]\n\n1. d4 1-0\n",
       {{"[A \"1\"]\n\n1. e4 e5\n\n", 1}, {"[B \"2\"]\n\n1. d4 1-0\n", 5}}},
      // A game is tags and a move text, as PGN readers count games: empty lines inside the
      // tags do not end it, and a tag line may go on into the move text.
      {"empty lines inside the tags", "[A \"1\"]\n\n%x\n\n[B \"2\"]\n1-0\n",
       {{"[A \"1\"]\n\n%x\n\n[B \"2\"]\n1-0\n", 1}}},
      {"tags only at the end", "[A \"1\"]\n1-0\n[B \"2\"]\n\n",
       {{"[A \"1\"]\n1-0\n", 1}, {"[B \"2\"]\n", 3}}},
      {"moves on a tag line", "[A \"1\"] e4 *\n[B \"2\"]   d4 {x} *\n",
       {{"[A \"1\"] e4 *\n", 1}, {"[B \"2\"]   d4 {x} *\n", 2}}},
      {"comment on the last tag line", "[A \"1\"] ; note [x]\n\n1. e4 *\n",
       {{"[A \"1\"] ; note [x]\n\n1. e4 *\n", 1}}},
      {"text after a pair that is no move text", "[A \"1\"] [B \"2\n[C \"3\"]\n*\n",
       {{"[A \"1\"] [B \"2\n[C \"3\"]\n*\n", 1}}},
      {"move text without tags, escape lines skipped", "% header\n\n1. e4 e5 1-0\n%x\n",
       {{"1. e4 e5 1-0\n", 3}}},
      {"tag section ended by a move number line", "[A \"1\"]\n12... e5 0-1\n",
       {{"[A \"1\"]\n12... e5 0-1\n", 1}}},
      // A Ctrl-Z, an old end-of-file mark, is a blank: files joined after one are read on.
      {"Ctrl-Z before a game", "[A \"1\"]\n1. e4 1-0\n\x1a[B \"2\"]\n1-0\n",
       {{"[A \"1\"]\n1. e4 1-0\n", 1}, {"\x1a[B \"2\"]\n1-0\n", 3}}},
      {"Ctrl-Z lines between games", "[A \"1\"]\n1. e4 1-0\x1a\n\x1a\x1a\n \x1a\n[B \"2\"]\n1-0\n",
       {{"[A \"1\"]\n1. e4 1-0\x1a\n", 1}, {"[B \"2\"]\n1-0\n", 5}}},
      {"Ctrl-Z inside a game", "[A \"1\"]\n1. e4\x1a 1-0\n", {{"[A \"1\"]\n1. e4\x1a 1-0\n", 1}}},
      {"unclosed comment runs to the end", "[A \"1\"]\n1. e4 {x\n\n[B \"2\"]\n1-0\n",
       {{"[A \"1\"]\n1. e4 {x\n\n[B \"2\"]\n1-0\n", 1}}},
      {"long line", "[A \"1\"]\n1. " + std::string(300, 'e') + " 1-0\n",
       {{"[A \"1\"]\n1. " + std::string(300, 'e') + " 1-0\n", 1}}},
      {"only empty lines", "\n \t\n\r\n", {}},
  };
  for (const auto& C : Cases) EXPECT_EQ(GamesOf(C.Input), C.Games) << C.Name;
}

TEST(NextGameText, LineNumbersGoOnAcrossGames) {
  const std::string Input = "\n[A \"1\"]\n\n1. e4\ne5 1-0\n\n\n[B \"2\"]\n\n1-0\n";
  const std::vector<FoundGame> Games = GamesOf(Input);
  ASSERT_EQ(Games.size(), 2u);
  EXPECT_EQ(Games[0].FirstLine, 2);
  EXPECT_EQ(Games[1].FirstLine, 8);
}

// A game split across calls at every byte: each call before the game is whole asks for more
// and leaves the scan where it was, and the games found are those of the whole input.
TEST(NextGameText, NeedMoreAtEveryCutOfTheInput) {
  // Mixes line ends of one and two bytes, a comment holding an empty line and a "[" line, a result
  // inside a variation, and an escape line, so that cuts fall inside each of them.
  const std::string Input =
      "\xEF\xBB\xBF[A \"1\"]\r\n[B \"x\"]\r\n\r\n1. e4 {c\r\n\r\n[z]} (1. d4 1-0) e5 1-0\r\n"
      "\n\r[C \"3\"]\r\r1-0\r\n%e\r\n1. e4\r";
  const std::vector<FoundGame> Whole = GamesOf(Input);
  // Pins the reference itself: without it, a scanner that found nothing either way would pass.
  ASSERT_EQ(Whole.size(), 3u);
  // Runs from an empty prefix up to the full length, where the first call already has everything.
  for (size_t Cut = 0; Cut <= Input.size(); ++Cut) {
    std::vector<FoundGame> Games;
    GameScanRec Scan;
    GameTextRec Game;
    size_t Have = Cut;
    for (;;) {
      // The view grows but keeps its first byte, so offsets held in Scan stay right after more
      // input is given.
      const std::string_view Data(Input.data(), Have);
      const GameScanRec Before = Scan;
      const GameScan R = NextGameText(Data, Have == Input.size(), Scan, Game);
      if (R == GameScan::NeedMore) {
        // Stops the test if more is asked for when nothing is left, which would otherwise repeat
        // forever.
        ASSERT_LT(Have, Input.size()) << Cut;
        // The retry must start from the same byte and line, or the lines already looked at would
        // be skipped or counted twice.
        EXPECT_EQ(Scan.Pos, Before.Pos) << Cut;
        EXPECT_EQ(Scan.LineNo, Before.LineNo) << Cut;
        Have = Input.size();
        continue;
      }
      // An End reported too early is caught below, as games would be missing from the list.
      if (R == GameScan::End) break;
      Games.push_back({std::string(Data.substr(Game.Begin, Game.End - Game.Begin)), Game.FirstLine});
    }
    EXPECT_EQ(Games, Whole) << "cut at " << Cut;
  }
}

}  // namespace
