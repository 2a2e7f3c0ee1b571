/*
 * Feeds the pack pass PGN texts it must refuse and checks the error screen down to the line number
 * and the text shown, while a packed file from before stays as it was. A table holds one bad input
 * per row, and one loop runs them, each in a new folder. A second test packs a move section of
 * exactly the longest size allowed, so the limit is held from both sides.
 */
#include <gtest/gtest.h>

#include "pack_fixture.h"

namespace {

// One game in packed form: the tag [Event "Moscow"], then 1. e4 1-0.
const std::string OldPacked = VersionLine + "\xF9\x03\x82\r\n\x08\x27\r\n";

// N words W joined by blanks.
std::string Words(int N, const std::string& W) {
  std::string S;
  // N words of L characters give N x (L + 1) - 1 characters, as no blank follows the last: 40 x 6
  // - 1 = 239 for "Qxf7#".
  for (int I = 0; I < N; ++I) S += (I ? " " : "") + W;
  return S;
}

// Every bad input ends on the input-data error screen with exit code 0, and the packed file
// of an earlier run stays as it was.
TEST(PackErrors, BadInputEndsOnTheErrorScreenAndKeepsTheOldPackedFile) {
  const std::string G1 = Game(1, "\n") + "\n";  // lines 1 to 8
  const std::string Tags = "[Event \"Moscow\"]\n\n";  // lines 9 and 10 after G1
  // 200 + 1 + 100 = 301 characters. The screen shows the first 255, so the cut falls after 54 of
  // the y's and not at the blank.
  const std::string Long = std::string(200, 'x') + " " + std::string(100, 'y');
  // These words are stored as they stand, and the line end packs as a blank, which makes the 240th
  // byte.
  const std::string Packs240 = Words(40, "Qxf7#");  // 239 characters, 240 packed bytes
  // Leaves 4997 - 4801 = 196 bytes. The last line of its case needs 197: 192 for 32 words with
  // their blanks, 4 for "abc " and 1 for the result.
  std::string Limit;  // "1. e4" and 20 full lines: 4801 packed bytes
  for (int I = 0; I < 20; ++I) Limit += Packs240 + "\n";
  // Tags of their own lines, so that the unpacker would break them where they stand.
  const std::string TagLine240 = "[" + Words(39, "abcde") + " xyz]";  // 239 characters
  // With the 4803 bytes before it this makes 5003, so the limit is passed on this line, number 30
  // of the input: 8 lines of G1, the Event line and 20 full lines come first.
  const std::string TagOver = "[" + Words(33, "abcde") + "]";          // 200 packed bytes
  std::string TagLimit;  // 3 + 20 x 240 packed bytes
  for (int I = 0; I < 20; ++I) TagLimit += TagLine240 + "\n";
  const struct {
    std::string Name, Pgn, Msg;
    // Counted from 1 over the whole input, empty lines included; an LF CR pair counts once.
    int LineNo;
    // The line as the program holds it when it stops, not always as typed. With unknown characters
    // the move number is blanked, so "1. e4" shows as three blanks and "e4"; with a result inside
    // the move text the numbers are gone altogether. Bytes outside printable ASCII show as \x and
    // two hex digits.
    std::string Shown;
  } Cases[] = {
      {"comment", G1 + Tags + "1. e4 {best} e5 1-0\n", "Game contains unknown characters", 11,
       "   e4 {best} e5 1-0"},
      {"variation", G1 + Tags + "1. e4 e5\n2. Nf3 (2. d4) Nc6 1-0\n",
       "Game contains unknown characters", 12, "   Nf3 (2. d4) Nc6 1-0"},
      {"glyph", G1 + Tags + "1. e4 $1 e5 1-0\n", "Game contains unknown characters", 11,
       "   e4 $1 e5 1-0"},
      {"exclamation", G1 + Tags + "1. e4! e5 1-0\n", "Game contains unknown characters", 11,
       "   e4! e5 1-0"},
      {"unfinished", G1 + Tags + "1. e4 e5 *\n\n" + Game(3, "\n"), "Game contains unknown characters", 11,
       "   e4 e5 *"},
      {"byte above 127 in a tag line", G1 + "[Event \"Moscow\"]\n[White \"M\xFCller\"]\n\n1. e4 1-0\n",
       "Game contains invalid characters", 10, "[White \"M\\xFCller\"]"},
      {"control byte in a tag line", G1 + "[Event \"Mos\x1B[2Jcow\"]\n\n1. e4 1-0\n",
       "Game contains invalid characters", 9, "[Event \"Mos\\x1B[2Jcow\"]"},
      {"stray line between games", G1 + "Hello there\n\n" + Game(2, "\n"), "Error #7352", 9,
       "Hello there"},
      {"byte-order mark", "\xEF\xBB\xBF" + Game(1, "\n"), "Error #7352", 1,
       "\\xEF\\xBB\\xBF[Event \"Moscow\"]"},
      {"move text before the first tags", "\n1. e4 e5 1-0\n\n" + Game(1, "\n"),
       "Move text before the first tag section", 2, "1. e4 e5 1-0"},
      {"tag section too short to unpack", G1 + "[A \"bc\"]\n\n1. e4 1-0\n",
       "Tag section shorter than 10 characters", 9, "[A \"bc\"]"},
      {"tag section of a bracket alone", G1 + "[\n\n1. e4 1-0\n", "Tag section shorter than 10 characters", 9,
       "["},
      {"result inside the move text", G1 + Tags + "1. e4 e5\n2. Nf3 1-0 3. Bc4 0-1\n", "Result before the end of the move text",
       12, "Nf3 1-0 Bc4 0-1"},
      {"second move text after one tag section", G1 + "1. f3 e5 2. g4 Qh4# 0-1\n", "Second move text after one tag section",
       9, "1. f3 e5 2. g4 Qh4# 0-1"},
      {"second move text right after the first", "[Result \"1-0\"]\n\n1. e4 1-0\n1. d4 0-1\n",
       "Second move text after one tag section", 4, "1. d4 0-1"},
      {"second move text after tags run into moves", "[Event \"Moscow\"]\n1. e4 1-0\n\n\n1. d4 0-1\n",
       "Second move text after one tag section", 5, "1. d4 0-1"},
      {"move text run into the tags on the last line", G1 + "[Event \"Moscow\"]\n1. e4 e5", "Error #7353", 10,
       "1. e4 e5"},
      {"comment, LF CR line ends", Game(1, "\n\r") + "\n\r[Event \"Moscow\"]\n\r\n\r1. e4 {best} e5 1-0\n\r",
       "Game contains unknown characters", 11, "   e4 {best} e5 1-0"},
      {"second move text, LF CR line ends", Game(1, "\n\r") + "\n\r" + "1. d4 0-1",
       "Second move text after one tag section", 9, "1. d4 0-1"},
      {"tag section on the last line", G1 + "[Event \"Moscow\"]", "Error #7363", 9,
       "[Event \"Moscow\"]"},
      {"move text on the last line", G1 + Tags + "1. e4 e5", "Error #7353", 11, "1. e4 e5"},
      // A Ctrl-Z ends the input for the menu: text after it is said, not dropped.
      {"text after a Ctrl-Z", G1 + "\x1A\r\n \n" + Game(2, "\n"), "Text after the end-of-file mark (Ctrl-Z)",
       11, "[Event \"Moscow\"]"},
      {"text after a Ctrl-Z on its line", "\n\n\x1A[Event \"after the end\"]\n",
       "Text after the end-of-file mark (Ctrl-Z)", 3, "[Event \"after the end\"]"},
      {"text after a Ctrl-Z that ends a line", G1 + Tags + "1. e4 1-0\x1A\n\n x",
       "Text after the end-of-file mark (Ctrl-Z)", 13, "x"},
      {"line longer than 255 characters", G1 + Tags + "1. e4\n" + Long + "\n1-0\n",
       "line longer than 255 characters", 12, Long.substr(0, 255)},
      {"move text longer than the loader reads", G1 + Tags + "1. e4\n" + Limit + Words(32, "Qxf7#") + " abc 1-0\n",
       "Packed game section longer than 4997 bytes", 32, Words(32, "Qxf7#") + " abc 1-0"},
      {"tag section longer than the loader reads",
       G1 + "[Event \"Moscow\"]\n" + TagLimit + TagOver + "\n\n1. e4 1-0\n",
       "Packed game section longer than 4997 bytes", 30, TagOver},
  };
  for (const auto& C : Cases) {
    const PackOutcome O = RunPack(C.Pgn, OldPacked);
    EXPECT_EQ(O.ExitCode, 0) << C.Name;
    // No case gets as far as 50 games, so no dots are expected before the error.
    EXPECT_EQ(O.Screen, InputErrorScreen(C.Msg, C.LineNo, C.Shown)) << C.Name;
    EXPECT_EQ(O.Packed, OldPacked) << C.Name;
    // The exact set of names also shows that a stopped pass leaves no partly written file behind.
    EXPECT_EQ(O.Files, (std::set<std::string>{"trial.txt", "trial.vrz"})) << C.Name;
  }
}

TEST(PackErrors, SectionsUpToTheLoadersLimitPack) {
  const std::string Packs240 = Words(40, "Qxf7#");
  std::string Moves = "1. e4\n", Packed = "\x08";
  for (int I = 0; I < 20; ++I) {
    Moves += Packs240 + "\n";
    Packed += Packs240 + " ";
  }
  // "ab" in place of the "abc" of the refused case saves the one byte that makes the section fit:
  // 4801 + 192 + 3 + 1 = 4997.
  Moves += Words(32, "Qxf7#") + " ab 1-0\n";
  Packed += Words(32, "Qxf7#") + " ab \x27";
  // Checks the arithmetic of the test itself: if the words above change, the section must still
  // sit exactly on the limit, or the run proves nothing about it.
  ASSERT_EQ(Packed.size(), 4997u);
  const PackOutcome O = RunPack("[Result \"1-0\"]\n\n" + Moves);
  EXPECT_EQ(O.Screen, PackedScreen(1));
  // The tag section and the line ends stand outside the 4997 bytes, which are those of the move
  // section alone.
  EXPECT_EQ(O.Packed, VersionLine + "\xFB\x05\r\n" + Packed + "\r\n");
}

}  // namespace
