#include "cli/cli_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CliMessages, ErrorLineForms) {
  EXPECT_EQ(
      InputErrorLine("games.pgn", 1234, "Game contains unknown characters", "1. e4 {good} e5"),
      "vorlane: games.pgn:1234: Game contains unknown characters: 1. e4 {good} e5\n");
  EXPECT_EQ(InputErrorLine("games.pgn", 7, "Game has no moves", ""),
            "vorlane: games.pgn:7: Game has no moves\n");
  EXPECT_EQ(FileErrorLine("games.pgn", "No such file or directory"),
            "vorlane: games.pgn: No such file or directory\n");
  EXPECT_EQ(ProgramErrorLine("no input"), "vorlane: no input\n");
  EXPECT_EQ(UsageErrorLines("unknown option -x"),
            "vorlane: unknown option -x\nTry 'vorlane --help' for more information.\n");
}

// A file name or a line from a file carries no control or non-ASCII byte to the terminal.
TEST(CliMessages, NamesAndLinesAreEscaped) {
  EXPECT_EQ(InputErrorLine("g\x1b[31m.pgn", 3, "Bad", "e4\te5 \xc3\xa9\r"),
            "vorlane: g\\x1B[31m.pgn:3: Bad: e4\\x09e5 \\xC3\\xA9\\x0D\n");
  EXPECT_EQ(FileErrorLine("a\nb", "Permission denied"), "vorlane: a\\x0Ab: Permission denied\n");
}

TEST(CliMessages, ALongLineIsCutWithoutSplittingAnEscape) {
  const std::string Fits(kShownLineWidth, 'a');
  EXPECT_EQ(ShownLine(Fits), Fits);
  EXPECT_EQ(ShownLine(Fits + "b"), std::string(kShownLineWidth - 3, 'a') + "...");

  // An escape that would reach past the width is left out whole.
  const std::string Before(kShownLineWidth - 6, 'a');
  EXPECT_EQ(ShownLine(Before + "\x01\x02" + "tail"), Before + "...");
  const std::string Shown = ShownLine(std::string(200, '\x7f'));
  EXPECT_LE(Shown.size(), kShownLineWidth);
  EXPECT_EQ(Shown, [] {
    std::string S;
    for (size_t I = 0; I < (kShownLineWidth - 3) / 4; ++I) S += "\\x7F";
    return S + "...";
  }());
  // Exactly the width once escaped: not cut.
  const std::string Exact = std::string(kShownLineWidth - 4, 'a') + "\x05";
  EXPECT_EQ(ShownLine(Exact), std::string(kShownLineWidth - 4, 'a') + "\\x05");
}

}  // namespace
