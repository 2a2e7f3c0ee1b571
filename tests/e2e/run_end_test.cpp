// What a command-line run says at its end: a run that set games aside ends with one line of
// how many, where they are, and what --strip would do for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pack_fixture.h"

namespace {

// Packs whole only without its comment: its tags leave no room in the packed section for
// the extra tag that would carry it (nineteen lines of 255 characters, each packed to 256
// bytes, and one of 116, next to the section limit).
std::string LongComment(const std::string& Event) {
  std::string Tags;
  for (int I = 0; I < 20; ++I)
    Tags += "[T" + std::to_string(10 + I) + " \"" + std::string(I < 19 ? 247 : 108, 'x') + "\"]\n";
  return "[Event \"" + Event + "\"]\n[Result \"1-0\"]\n" + Tags + "\n1. e4 {abc} e5 1-0\n\n";
}
// Packs in no way: text after the result.
const std::string TextAfterResult = "[Event \"t\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0 Nf3\n\n";

TEST(RunEnd, GamesSetAsideEndTheRunWithOneLine) {
  const std::string Good = Games(1, "\n") + "\n";
  const struct {
    const char* What;
    std::vector<std::pair<std::string, std::string>> Files;
    std::vector<std::string> Args;
    std::string Last;  // the run's last line on standard error
  } Cases[] = {
      {"one that --strip packs",
       {{"a.pgn", Good + LongComment("a")}},
       {"a.pgn"},
       "vorlane: 1 game set aside in a.rejects.pgn; --strip packs it, without its comments, "
       "variations and glyphs\n"},
      {"two that --strip packs",
       {{"a.pgn", LongComment("a") + Good + LongComment("b")}},
       {"a.pgn"},
       "vorlane: 2 games set aside in a.rejects.pgn; --strip packs them, without their comments, "
       "variations and glyphs\n"},
      {"some that --strip packs",
       {{"a.pgn", LongComment("a") + TextAfterResult}},
       {"a.pgn"},
       "vorlane: 2 games set aside in a.rejects.pgn; --strip packs 1 of them, without their "
       "comments, variations and glyphs\n"},
      {"none that --strip packs",
       {{"a.pgn", Good + TextAfterResult}},
       {"a.pgn"},
       "vorlane: 1 game set aside in a.rejects.pgn; it does not pack with --strip either\n"},
      {"given --strip",
       {{"a.pgn", LongComment("a") + TextAfterResult}},
       {"--strip", "a.pgn"},
       "vorlane: 1 game set aside in a.rejects.pgn\n"},
      {"two files",
       {{"a.pgn", TextAfterResult}, {"b.pgn", Good}, {"c.pgn", LongComment("c")}},
       {"a.pgn", "b.pgn", "c.pgn"},
       "vorlane: 2 games set aside in a.rejects.pgn and c.rejects.pgn; --strip packs 1 of them, "
       "without their comments, variations and glyphs\n"},
      {"three files",
       {{"a.pgn", TextAfterResult}, {"b.pgn", TextAfterResult}, {"c.pgn", TextAfterResult}},
       {"a.pgn", "b.pgn", "c.pgn"},
       "vorlane: 3 games set aside in 3 rejects files; they do not pack with --strip either\n"},
      {"standard input",
       {},
       {"-c"},
       "vorlane: 1 game set aside in stdin.rejects.pgn; it does not pack with --strip either\n"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    TempDir Dir;
    for (const auto& [Name, Text] : C.Files) WriteWholeFile(Dir / Name, Text);
    const ProgramRun Run =
        RunVorlaneWithArgs(Dir.Path, C.Args, C.Files.empty() ? TextAfterResult : "");
    EXPECT_EQ(Run.ExitCode, 2);
    const size_t Last = Run.Err.rfind('\n', Run.Err.size() - 2);
    EXPECT_EQ(Run.Err.substr(Last == std::string::npos ? 0 : Last + 1), C.Last) << Run.Err;
    // Each game is still told on its own line before it.
    EXPECT_NE(Run.Err.find("; set aside in "), std::string::npos);
    // -q says nothing of it, as of each game.
    const std::vector<std::string> Quiet = [&] {
      std::vector<std::string> A = {"-q", "-f"};
      A.insert(A.end(), C.Args.begin(), C.Args.end());
      return A;
    }();
    EXPECT_EQ(RunVorlaneWithArgs(Dir.Path, Quiet, C.Files.empty() ? TextAfterResult : "").Err, "");
  }
}

TEST(RunEnd, NoLineWithoutAGameSetAside) {
  TempDir Dir;
  WriteWholeFile(Dir / "a.pgn", Games(2, "\n"));
  const ProgramRun Run = RunVorlaneWithArgs(Dir.Path, {"a.pgn"});
  EXPECT_EQ(Run.ExitCode, 0);
  EXPECT_EQ(Run.Err, "");
}

}  // namespace
