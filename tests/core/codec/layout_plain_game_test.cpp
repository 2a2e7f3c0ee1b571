// The one-pass layout of a game of moves alone, held to the plain path it stands in for:
// the canonical text (LayoutBaseTextOf) rendered by the rule (LayOutGame).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/codec/layout_game_text.h"
#include "core/codec/layout_plain_game.h"
#include "support/test_files.h"

namespace {

// What the plain path appends for the game; false when it does not take it.
bool PlainLaidOut(std::string_view Tags, std::string_view Moves, const LayoutRuleRec& Rule,
                  std::string& Out) {
  std::string Canonical;
  LayoutFieldRec Field;
  if (!LayoutBaseTextOf(Tags, Moves, Canonical, Field, &Rule)) return false;
  return LayOutGame(Canonical, Rule, {}, Out);
}

// The two paths agree wherever the one-pass path takes the game; Taken: it did.
void ExpectSameAsPlain(std::string_view Tags, std::string_view Moves, const LayoutRuleRec& Rule,
                       bool& Taken, const std::string& Name) {
  // Room and not a byte more, so that a write past it shows under the sanitizers.
  std::vector<char> Room(PlainLayoutRoom(Tags.size(), Moves.size()));
  size_t Len = 0;
  Taken = LayOutPlainGame(Tags, Moves, Rule, Room.data(), Len);
  if (!Taken) return;
  ASSERT_LE(Len, Room.size());
  std::string Plain;
  ASSERT_TRUE(PlainLaidOut(Tags, Moves, Rule, Plain)) << Name;
  EXPECT_EQ(std::string_view(Room.data(), Len), Plain) << Name << " rule " << LayoutRuleCode(Rule);
}

LayoutRuleRec RandomRule(std::mt19937& Rng) {
  LayoutRuleRec R;
  R.LineEnd = LineEndKind(Rng() % 4);
  R.TagGap = uint8_t(Rng() % 4);
  R.GameGap = uint8_t(Rng() % 4);
  R.SpacedNumbers = Rng() % 2;
  static constexpr uint32_t Wraps[] = {0, 1, 5, 8, 40, 79, 80, 255};
  R.Wrap = Wraps[Rng() % 8];
  R.Unit = LayoutRuleRec::UnitKind(Rng() % 4);
  R.BreakAfter = Rng() % 2;
  R.ResultGap = uint8_t(1 + Rng() % 3);
  R.BlackNumbers = Rng() % 2;
  return R;
}

// Move text as the move decoder writes it: White's moves numbered, lines of about 80
// characters ended by CR LF, the number left alone at a line's end now and then.
std::string DecoderText(const std::vector<std::string>& Moves, std::string_view Result,
                        std::mt19937& Rng) {
  std::string Text;
  size_t LineStart = 0;
  for (size_t M = 0; M < Moves.size(); ++M) {
    if (Text.size() > LineStart) {
      if (Text.size() - LineStart > 70) {
        Text += "\r\n";
        LineStart = Text.size();
      } else {
        Text += ' ';
      }
    }
    if (M % 2 == 0) {
      Text += std::to_string(M / 2 + 1) + ".";
      if (Rng() % 16 == 0) {
        Text += "\r\n";
        LineStart = Text.size();
      }
    }
    Text += Moves[M];
  }
  if (!Result.empty()) (Text += ' ') += Result;
  return Text;
}

TEST(LayoutPlainGame, TakesGamesOfMovesAloneAndLaysThemOutAsThePlainPath) {
  const std::string Tags = "[Event \"x\"]\r\n[Site \"y\"]\r\n[Result \"1-0\"]\r\n";
  const struct {
    const char* Name;
    std::string Tags, Moves;
    bool Taken;
  } Cases[] = {
      {"short game", Tags, "1.e4 e5 2.Nf3 Nc6 1-0", true},
      {"no result", Tags, "1.e4 e5 2.Nf3", true},
      {"result alone", Tags, "1-0", true},
      {"no move text", Tags, "", true},
      {"no tags", "", "1.e4 e5 1/2-1/2", true},
      {"tags and move text both empty", "", "", true},
      {"number alone before a line end", Tags, "1.e4 e5 2.\r\nNf3 Nc6 3.Bb5 0-1", true},
      {"number alone at the end", Tags, "1.e4 e5 2.", true},
      {"move without its number", Tags, "e4 e5 Nf3 1-0", true},
      {"castling, promotion, mate", Tags, "1.O-O O-O-O 2.e8=Q+ Qxd1# 0-1", true},
      {"tag section ending with blanks", Tags + " \r\n", "1.d4 d5", true},
      {"line ends of the tag section alone", "[Event \"x\"]\r\n\r\n", "1.d4", true},
      {"wrong number kept as the move", Tags, "1.e4 e5 3.Nf3 1-0", false},
      {"unknown result is no move", Tags, "1.e4 e5 *", false},
      {"comment", Tags, "1.e4 {best} e5 1-0", false},
      {"variation", Tags, "1.e4 (1.d4) e5 1-0", false},
      {"glyph", Tags, "1.e4! e5 1-0", false},
      {"numeric glyph", Tags, "1.e4 $1 e5 1-0", false},
      {"escape word", Tags, "1.e4 %x e5", false},
      {"black number", Tags, "1... e5 2.Nf3", false},
      {"result inside", Tags, "1.e4 1-0 e5", false},
      {"empty line inside the tags", "[A \"1\"]\r\n\r\n[B \"2\"]\r\n", "1.e4", false},
      {"empty line before the tags", "\r\n[A \"1\"]\r\n", "1.e4", false},
      {"extra tag", Tags + "[Vz \"x\"]\r\n", "1.e4 e5", false},
      {"tab inside a word", Tags, "1.e4\te5 1-0", false},
      {"a dot after the number", Tags, "1.e4 e5 2..Nf3", false},
      {"byte above 127 in a move", Tags, "1.e4 e\xC3\xA9", false},
      {"result glued to a move", Tags, "1.e4 e5 2.Nf3 Nc6 1-0x", false},
  };
  std::mt19937 Rng(7);
  for (const auto& C : Cases) {
    for (int I = 0; I < 200; ++I) {
      bool Taken = false;
      ExpectSameAsPlain(C.Tags, C.Moves, RandomRule(Rng), Taken, C.Name);
      EXPECT_EQ(Taken, C.Taken) << C.Name;
      if (Taken != C.Taken) break;
    }
  }
}

// Long games broken by every wrap and unit: the breaks, the result's gap counted in the width,
// numbers spaced or glued, words longer than a line, numbers of one to four digits.
TEST(LayoutPlainGame, RandomGamesLaidOutAsThePlainPathUnderEveryRule) {
  std::mt19937 Rng(11);
  const std::vector<std::string> Pool = {"e4", "Nf3", "exd5", "O-O", "O-O-O", "Qh4+", "Rxe8#",
                                         "e8=Q", "axb1=N+", "Nbd7", "R1a3", "Kg1", "Qxf7xx"};
  static constexpr std::string_view Results[] = {"", "1-0", "0-1", "1/2-1/2"};
  const std::string Tags = "[Event \"Random\"]\r\n[White \"A\"]\r\n[Black \"B\"]\r\n";
  for (int I = 0; I < 3000; ++I) {
    // Now and then past move 999, where the numbers gain a digit.
    std::vector<std::string> Moves(Rng() % 200 + (I % 100 == 0 ? 1900 : 0));
    for (std::string& M : Moves) M = Pool[Rng() % Pool.size()];
    const std::string Text = DecoderText(Moves, Results[Rng() % 4], Rng);
    bool Taken = false;
    ExpectSameAsPlain(Tags, Text, RandomRule(Rng), Taken, "game " + std::to_string(I));
    ASSERT_TRUE(Taken) << Text;
  }
}

// The main lines of the corpus's games, each as the decoder would write it, under random
// rules; a game whose text holds more than moves is declined or laid out alike.
TEST(LayoutPlainGame, CorpusGamesLaidOutAsThePlainPath) {
  REQUIRE_CORPUS();
  std::mt19937 Rng(5);
  size_t TakenGames = 0;
  for (const auto& Entry : std::filesystem::recursive_directory_iterator(CorpusFile(""))) {
    if (Entry.path().extension() != ".pgn") continue;
    const std::string Text = ReadWholeFile(Entry.path().string());
    std::string Tags;
    std::vector<std::string> Words;
    const auto EndGame = [&] {
      if (Tags.empty() && Words.empty()) return;
      std::string_view Result;
      if (!Words.empty() && (Words.back() == "1-0" || Words.back() == "0-1" ||
                             Words.back() == "1/2-1/2" || Words.back() == "*")) {
        Result = Words.back();
        Words.pop_back();
      }
      std::vector<std::string> Moves;
      for (const std::string& W : Words) {
        const size_t Dot = W.find_last_of('.');
        if (Dot == std::string::npos) Moves.push_back(W);
        else if (Dot + 1 < W.size()) Moves.push_back(W.substr(Dot + 1));
      }
      const std::string Move = DecoderText(Moves, Result, Rng);
      bool Taken = false;
      for (int R = 0; R < 3; ++R)
        ExpectSameAsPlain(Tags, Move, RandomRule(Rng), Taken, Entry.path().string());
      TakenGames += Taken;
      Tags.clear();
      Words.clear();
    };
    size_t P = 0;
    while (P < Text.size()) {
      size_t E = Text.find('\n', P);
      if (E == std::string::npos) E = Text.size();
      std::string Line = Text.substr(P, E - P);
      P = E + 1;
      if (!Line.empty() && Line.back() == '\r') Line.pop_back();
      if (Line.starts_with('[')) {
        if (!Words.empty()) EndGame();
        (Tags += Line) += "\r\n";
        continue;
      }
      for (size_t W = 0; W < Line.size();) {
        const size_t B = Line.find(' ', W);
        const size_t WE = B == std::string::npos ? Line.size() : B;
        if (WE > W) Words.push_back(Line.substr(W, WE - W));
        W = WE + 1;
      }
    }
    EndGame();
  }
  EXPECT_GT(TakenGames, 10000u);
}

}  // namespace
