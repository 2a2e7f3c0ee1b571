// The reader's runs of clean lines against the line reader alone, over inputs made to sit on
// every edge the runs check: line ends of each kind, lines cut at the 64-byte groups, blanks to
// clean across them, results, reserved bytes, long lines and sections, and the input's end.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "reader_runs.h"

namespace {

class CleanLines : public testing::Test {
 protected:
  void TearDown() override { RemoveScratchFolder(); }
};

void ExpectSameReading(const std::string& Pgn, const std::string& Name) {
  for (const ReaderSource From : {ReaderSource::Memory, ReaderSource::File}) {
    const std::vector<ReaderVolumeRec> Runs = ReadVolumes(Pgn, false, From);
    const std::vector<ReaderVolumeRec> Plain = ReadVolumes(Pgn, true, From);
    EXPECT_EQ(FirstDifference(Runs, Plain), "") << Name << (From == ReaderSource::File ? " (file)" : " (memory)");
  }
}

// A game whose lines the runs take: enough of them that the input is longer than a line's look.
const std::string CleanTags = "[Event \"Wch\"]\n[Site \"London\"]\n[Date \"2000.??.??\"]\n[Round \"1\"]\n"
                              "[White \"Kasparov, Garry\"]\n[Black \"Kramnik, Vladimir\"]\n[Result \"1-0\"]\n";
const std::string CleanMoves = "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 8.\n"
                               "c3 O-O 9. h3 Nb8 10. d4 Nbd7 11. Nbd2 Bb7 12. Bc2 Re8 13. Nf1 Bf8\n"
                               "14. Ng3 g6 15. a4 c5 16. d5 c4 17. Bg5 h6 18. Be3 Nc5 19. Qd2 h5\n";
std::string CleanGame(const std::string& Result = "1-0") { return CleanTags + "\n" + CleanMoves + Result + "\n\n"; }
// A clean game whose tag section has Odd for its second line: the runs take a section's lines
// after its first.
std::string TagSectionWith(const std::string& Odd) { return "[Event \"x\"]\n" + Odd + "\n" + CleanGame(); }
// A clean game between two more whose move text has Odd for its second line.
std::string MoveTextWith(const std::string& Odd) {
  return CleanGame() + CleanTags + "\n1. e4 e5\n" + Odd + "\n" + CleanMoves + "1-0\n\n" + CleanGame();
}

// Each case changes one line of a clean game, or what follows it.
TEST_F(CleanLines, EachEdgeOfALineReadsAsTheLineReaderReadsIt) {
  const struct {
    const char* Name;
    std::string Pgn;
  } Cases[] = {
      {"clean", CleanGame() + CleanGame("0-1") + CleanGame("1/2-1/2")},
      {"CR LF", [] {
         std::string S;
         for (const char C : CleanGame() + CleanGame()) S += C == '\n' ? std::string("\r\n") : std::string(1, C);
         return S;
       }()},
      {"LF CR", [] {
         std::string S;
         for (const char C : CleanGame() + CleanGame()) S += C == '\n' ? std::string("\n\r") : std::string(1, C);
         return S;
       }()},
      {"CR", [] {
         std::string S = CleanGame() + CleanGame();
         for (char& C : S) C = C == '\n' ? '\r' : C;
         return S;
       }()},
      {"CR LF CR LF as two line ends", CleanGame() + CleanTags + "\r\n\r\n" + CleanMoves + "\r\n\r\n1-0\n" + CleanGame()},
      {"empty lines in the move text", CleanTags + "\n" + CleanMoves + "\n\n" + CleanMoves + "1-0\n\n" + CleanGame()},
      {"tab", MoveTextWith("2. Nf3\tNc6 3. Bb5 a6")},
      {"two blanks", MoveTextWith("2. Nf3  Nc6")},
      {"blank first", MoveTextWith(" 2. Nf3 Nc6")},
      {"blank last", MoveTextWith("2. Nf3 Nc6 ")},
      {"two blanks in a tag", TagSectionWith("[Event \"W  ch\"]")},
      {"tag line blank last", TagSectionWith("[Event \"Wch\"] ")},
      {"tag line blank first", TagSectionWith(" [Event \"Wch\"]")},
      // A pair of blanks across the 16- and 64-byte pieces a line is looked at in.
      {"pair across 16", MoveTextWith(std::string(15, 'a') + "  b")},
      {"pair across 64", MoveTextWith(std::string(63, 'a') + "  b")},
      {"pair across 128", MoveTextWith(std::string(127, 'a') + "  b")},
      {"tag pair across 16", TagSectionWith("[Event \"" + std::string(7, 'W') + "  c\"]")},
      // Move numbers whose digits begin in one group and whose dot ends them in the next.
      {"number across 64", MoveTextWith(std::string(61, 'a') + " 123. e4 e5")},
      {"lines of 63 to 65 and 255", [&] {
         std::string S = CleanTags + "\n1. e4\n";
         for (const int N : {63, 64, 65, 127, 128, 191, 192, 255}) S += std::string(size_t(N) - 2, 'N') + " a\n";
         return S + "1-0\n\n" + CleanGame();
       }()},
      {"line of 256", MoveTextWith(std::string(254, 'N') + " a")},
      {"tag line of 255", TagSectionWith("[Event \"" + std::string(245, 'N') + "\"]")},
      {"tag line of 256", TagSectionWith("[Event \"" + std::string(246, 'N') + "\"]")},
      {"result inside a line", CleanGame() + CleanTags + "\n" + CleanMoves + "20. Nf5 1-0 21. Qg4 0-1\n\n" + CleanGame()},
      {"two results", CleanGame() + CleanTags + "\n" + CleanMoves + "1-0 0-1\n\n" + CleanGame()},
      {"result mid-text and at the end", CleanGame() + CleanTags + "\n1. e4\n1-0\n" + CleanMoves + "0-1\n\n" + CleanGame()},
      {"reserved byte", MoveTextWith("2. Nf3 {good} Nc6")},
      {"high byte", MoveTextWith("2. Nf3 N\xE9 Nc6")},
      {"high byte in a tag", TagSectionWith("[White \"M\xFCller\"]")},
      {"tab in a tag", TagSectionWith("[White\t\"Anand\"]")},
      {"empty tag section line ends", TagSectionWith("[White \"Anand\"]\r\n\r")},
      // The section's text counts the lines the runs take: 3 and 9 characters with their blanks.
      {"short first tag line", "[A\n[Bcdefgh\n\n1. e4 1-0\n\n" + CleanGame()},
      {"tag section over its limit", [] {
         std::string S = "[Event \"x\"]\n";
         for (int K = 0; K < 200; ++K) S += "[Zzzzzzzzzz \"Zzzzzzzzzzzzzzzzzzzz\"]\n";
         return CleanGame() + S + CleanGame();
       }()},
      {"control byte", MoveTextWith("2. Nf3\x01 Nc6")},
      {"long and unknown words", MoveTextWith("Verylongword e5 12 x7 Nf3")},
      {"move text in a tag section", CleanGame() + CleanTags + "1. e4\n" + CleanMoves + "1-0\n\n" + CleanGame()},
      {"section over its limit", [] {
         std::string S = CleanTags + "\n1. e4\n";
         for (int K = 0; K < 100; ++K) S += "Zzzzzzzzz Zzzzzzzzz Zzzzzzzzz Zzzzzzzzz Zzzzzzzzz Zzzzzzzzz\n";
         return CleanGame() + S + "1-0\n\n" + CleanGame();
       }()},
      {"Ctrl-Z after a move line", CleanGame() + CleanTags + "\n" + CleanMoves + "\x1A" + CleanGame()},
      {"Ctrl-Z after a tag line", CleanGame() + CleanTags + "\x1A" + CleanGame()},
      {"Ctrl-Z ending a line", CleanGame() + CleanTags + "\n1. e4 e5\n2. Nf3 Nc6\x1A" + CleanGame()},
      {"no result at the end", CleanGame() + CleanTags + "\n" + CleanMoves},
      {"no line end at the end", CleanGame() + CleanGame() + CleanTags + "\n" + CleanMoves + "1-0"},
      {"a long last line without its end", CleanGame() + CleanTags + "\n1. e4\n" + std::string(200, 'N') + " a"},
      {"a long last tag line without its end", CleanGame() + "[Event \"x\"]\n[Site \"" + std::string(200, 'N') + "\"]"},
      {"black to move first", CleanGame() + CleanTags + "\n1... e5 2. Nf3 Nc6\n" + CleanMoves + "1-0\n\n" + CleanGame()},
      {"two dots before the first move", CleanGame() + CleanTags + "\n1..e5 2. Nf3 Nc6\n" + CleanMoves + "1-0\n\n" + CleanGame()},
      // Tag lines that the command line's reader takes otherwise: the reader marks them.
      {"moves on a tag line", TagSectionWith("[Result \"1-0\"] e4 *")},
      {"two tags on a line", TagSectionWith("[Event \"x\"] [Site \"y\"]")},
      {"a ] inside a tag", TagSectionWith("[Event \"x]y\"]")},
      {"a ] after 16", TagSectionWith("[Event \"" + std::string(20, 'x') + "\"] [Site \"" + std::string(20, 'y') + "\"]")},
      {"a line of text in the tags", TagSectionWith("Text")},
      {"a move number line in the tags", TagSectionWith("12... e5")},
      {"tags without a move text, then tags", CleanTags + "\n" + CleanTags + "\n" + CleanMoves + "1-0\n\n" + CleanGame()},
  };
  for (const auto& C : Cases) ExpectSameReading(C.Pgn, C.Name);
}

// Inputs drawn from a pool of lines, clean ones mostly, with the edges above thrown in at
// random and the whole cut at random lengths: from memory the end of a cut input lies at the
// end of its block. One input runs past the file reader's buffer, so that its refills fall
// among the runs.
TEST_F(CleanLines, DrawnInputsReadAsTheLineReaderReadsThem) {
  std::mt19937 Draw(20261222);
  const std::vector<std::string> Words = {"e4", "Nf3", "O-O", "exd8=Q+", "Qxf7#", "12.", "3...", "7.e4",
                                          "1-0", "0-1", "1/2-1/2", "*", "{x}", "$1", "Zugzwangish", "12",
                                          "a", "\xE9", "Nxe5", "Rad1", "c4"};
  const std::vector<std::string> Ends = {"\n", "\n", "\n", "\r\n", "\n\r", "\r", "\n\x1A", "\t\n", " \n"};
  const auto Pick = [&](const auto& Pool) { return Pool[Draw() % Pool.size()]; };
  const auto MoveLine = [&] {
    std::string S;
    const size_t Want = Draw() % 8 == 0 ? Draw() % 270 : 60 + Draw() % 20;
    while (S.size() < Want) {
      if (!S.empty()) S += Draw() % 40 == 0 ? "  " : " ";
      S += Draw() % 6 == 0 ? Pick(Words) : Pick(std::vector<std::string>{"Nf3", "e5", "14.", "Bb5", "a6", "O-O"});
    }
    return S;
  };
  const auto Input = [&](int Games) {
    std::string S;
    for (int G = 0; G < Games; ++G) {
      for (int T = 0, N = 1 + int(Draw() % 10); T < N; ++T) {
        S += Draw() % 20 == 0 ? MoveLine() : "[Tag" + std::to_string(Draw() % 12) + " \"Value " + std::to_string(Draw() % 5) + "\"]";
        S += Draw() % 10 == 0 ? Pick(Ends) : "\n";
      }
      if (Draw() % 4 != 0) S += "\n";
      for (int L = 0, N = int(Draw() % 9); L < N; ++L) S += (L == 0 ? "1. " : "") + MoveLine() + (Draw() % 10 == 0 ? Pick(Ends) : "\n");
      S += Draw() % 8 == 0 ? "" : Pick(std::vector<std::string>{"1-0", "0-1", "1/2-1/2", "*"}) + "\n\n";
    }
    return S;
  };
  for (int K = 0; K < 300; ++K) {
    const std::string Pgn = Input(1 + int(Draw() % 12));
    ExpectSameReading(Pgn.substr(0, Draw() % 3 == 0 ? Draw() % (Pgn.size() + 1) : Pgn.size()), "drawn input " + std::to_string(K));
    if (HasFailure()) return;
  }
  std::string Long;
  while (Long.size() < 300000) Long += CleanGame();
  ExpectSameReading(Long + Input(200) + Long, "long input");
}

}  // namespace
