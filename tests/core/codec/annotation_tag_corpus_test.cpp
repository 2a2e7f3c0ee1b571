// The extra tag's size on real clock- and eval-commented collections. The interludes are cut
// from the games by a crude reader of move text, close enough to the real one for a measure.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "core/codec/annotation_tag.h"
#include "support/test_files.h"

namespace {

// The text of a bracketed or braced run starting at Text[P], white space made one blank.
std::string Run(const std::string& Text, size_t& P, char Open, char Close) {
  std::string Out;
  int Depth = 0;
  for (; P < Text.size(); ++P) {
    const char C = Text[P];
    if (std::isspace(static_cast<unsigned char>(C))) {
      if (Out.back() != ' ') Out += ' ';
      continue;
    }
    Out += C;
    if (C == Open) ++Depth;
    if (C == Close && --Depth == 0) {
      ++P;
      break;
    }
  }
  return Out;
}

bool IsResult(const std::string& W) {
  return W == "1-0" || W == "0-1" || W == "1/2-1/2" || W == "*";
}

// The interludes of one game's move text.
GameAnnotations Annotations(const std::string& Moves) {
  GameAnnotations A;
  std::vector<std::string> Places(1);
  auto Add = [&](const std::string& Word, bool Glued) {
    std::string& I = Places.back();
    if (!I.empty() && !Glued) I += ' ';
    I += Word;
  };
  size_t P = 0;
  while (P < Moves.size()) {
    const char C = Moves[P];
    if (std::isspace(static_cast<unsigned char>(C))) {
      ++P;
    } else if (C == '{') {
      Add(Run(Moves, P, '{', '}'), false);
    } else if (C == '(') {
      Add(Run(Moves, P, '(', ')'), false);
    } else if (C == ';') {
      const size_t End = Moves.find('\n', P);
      Add(Moves.substr(P, End - P) + "\n", false);
      P = End == std::string::npos ? Moves.size() : End + 1;
    } else {
      const size_t End = Moves.find_first_of(" \t\r\n{(;", P);
      std::string W = Moves.substr(P, End - P);
      P = End == std::string::npos ? Moves.size() : End;
      if (W[0] == '$') {
        Add(W, false);
        continue;
      }
      if (IsResult(W)) {
        A.UnknownResult = W == "*";
        continue;
      }
      const size_t Dots = W.find_first_not_of("0123456789");
      if (Dots > 0 && Dots != std::string::npos && W[Dots] == '.') {
        W = W.substr(W.find_first_not_of('.', Dots) == std::string::npos
                         ? W.size()
                         : W.find_first_not_of('.', Dots));
        if (W.empty()) continue;
      }
      const size_t Glyph = W.find_first_of("!?");
      Places.emplace_back();
      if (Glyph != std::string::npos && Glyph > 0) Add(W.substr(Glyph), true);
    }
  }
  for (const std::string& I : Places)
    if (!I.empty()) A.Interludes = Places;
  return A;
}

// The games' move texts of a PGN file.
std::vector<std::string> MoveTexts(const std::string& Pgn) {
  std::vector<std::string> Out;
  bool InMoves = false;
  size_t P = 0;
  while (P < Pgn.size()) {
    size_t End = Pgn.find('\n', P);
    if (End == std::string::npos) End = Pgn.size();
    const std::string Line = Pgn.substr(P, End - P);
    P = End + 1;
    if (!Line.empty() && Line[0] == '[' && (!InMoves || Line.rfind("[Event", 0) == 0)) {
      InMoves = false;
      continue;
    }
    if (Line.find_first_not_of(" \t\r") == std::string::npos) continue;
    if (!InMoves) Out.emplace_back();
    InMoves = true;
    Out.back() += Line + "\n";
  }
  return Out;
}

TEST(AnnotationTagCorpus, ClockAndEvalCommentsPackSmall) {
  REQUIRE_CORPUS();
  const struct {
    const char* File;
    double MaxBytesPerGame;
  } Files[] = {
      {"raw/modern_chesscom_faheem.pgn", 45},     // a clock on every ply: 339 bytes of comments
      {"raw/modern_chesscom_chessgpt.pgn", 145},  // 1159
      {"raw/modern_cct2023_knockouts_eval.pgn", 220},  // an eval on every ply: 1638
      {"raw/modern_cct2024_rr_day1_eval.pgn", 250},    // 1828
      {"raw/modern_lichess_chessgpt.pgn", 0},     // no comments: no extra tag
      // Clocks, lines of text and variations: the text stays text.
      {"raw/pychess_knightvuillaume-jannlee-zh-lichess.pgn", 2700},
  };
  for (const auto& F : Files) {
    const std::vector<std::string> Games = MoveTexts(ReadWholeFile(CorpusFile(F.File)));
    ASSERT_FALSE(Games.empty()) << F.File;
    size_t Bytes = 0, Comments = 0;
    for (const std::string& Moves : Games) {
      const GameAnnotations A = Annotations(Moves);
      std::string Data;
      for (const std::string& L : AnnotationTagLines(A)) {
        Bytes += L.size();
        Data += L.substr(5, L.size() - 7);
      }
      for (const std::string& I : A.Interludes) Comments += I.size();
      GameAnnotations Back;
      ASSERT_TRUE(ReadAnnotations(Data, Back)) << F.File;
      ASSERT_EQ(Back.Interludes, A.Interludes) << F.File;
    }
    const double PerGame = double(Bytes) / double(Games.size());
    RecordProperty(std::string(F.File) + " games", int(Games.size()));
    RecordProperty(std::string(F.File) + " tag bytes per game", std::to_string(PerGame));
    RecordProperty(std::string(F.File) + " comment bytes per game",
                   std::to_string(double(Comments) / double(Games.size())));
    EXPECT_LE(PerGame, F.MaxBytesPerGame) << F.File;
  }
}

}  // namespace
