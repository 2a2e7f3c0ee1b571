// Unpacking games that carry the extra tag, through the built program: the command line and
// the menu write them back with every annotation, next to games packed as they always were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/codec/annotation_tag.h"
#include "core/codec/pack_move_line.h"
#include "core/codec/pack_tag_line.h"
#include "support/program_run.h"
#include "support/test_files.h"

namespace {

const std::string Version = "@1.0 (beta)\r\n";

// One game's two packed sections, each line of Tags packed as the pack pass packs it.
std::string PackedGame(const std::vector<std::string>& Tags, const std::string& Moves) {
  std::string Out;
  for (const std::string& T : Tags) {
    PackedLineRec Line;
    PackTagLine(T, Line);
    Out.append(Line.Ch, Line.Len);
  }
  PackedLineRec MoveLine;
  PackMoveLine(Moves, MoveLine);
  return Out + "\r\n" + std::string(MoveLine.Ch, MoveLine.Len) + "\r\n";
}

std::vector<std::string> WithExtraTags(std::vector<std::string> Tags, const GameAnnotations& A) {
  for (const std::string& Line : AnnotationTagLines(A)) Tags.push_back(Line);
  return Tags;
}

GameAnnotations Annotated() {
  GameAnnotations A;
  A.ExactTags = {{1, "J\xC3\xB6rg  M\xC3\xBCller"}};
  A.UnknownResult = true;
  A.Interludes = {"{Played blitz}", "! {[%clk 0:03:00]}", "{[%clk 0:02:59]}", "(2.Nc3 Nc6)",
                  "$2", "{ouch}", ""};
  return A;
}

const std::vector<std::string> VisibleTags = {"[Event \"Blitz\"]", "[White \"Jorg Muller\"]",
                                              "[Black \"B\"]", "[Result \"*\"]"};

// An old game, the annotated one, and an old game again.
std::string PackedFile() {
  return Version + PackedGame({"[Event \"Old\"]", "[Result \"1-0\"]"}, "e4 e5 1-0") +
         PackedGame(WithExtraTags(VisibleTags, Annotated()), "e4 e5 Nf3 Nc6 Bb5 a6") +
         PackedGame({"[Event \"Old\"]", "[Result \"0-1\"]"}, "d4 d5 0-1");
}

const std::string UnpackedFile =
    "\r\n"
    "[Event \"Old\"]\r\n[Result \"1-0\"]\r\n\r\n1.e4 e5 1-0\r\n\r\n"
    "[Event \"Blitz\"]\r\n[White \"J\xC3\xB6rg  M\xC3\xBCller\"]\r\n[Black \"B\"]\r\n"
    "[Result \"*\"]\r\n\r\n"
    "{Played blitz} 1.e4! {[%clk 0:03:00]} 1... e5 {[%clk 0:02:59]} 2.Nf3\r\n"
    "(2.Nc3 Nc6) 2... Nc6 $2 3.Bb5 {ouch} 3... a6 *\r\n\r\n"
    "[Event \"Old\"]\r\n[Result \"0-1\"]\r\n\r\n1.d4 d5 0-1\r\n\r\n";

}  // namespace

TEST(RestoreAnnotations, CommandLineWritesEveryAnnotationBack) {
  TempDir Dir;
  WriteWholeFile(Dir / "g.vrz", PackedFile());
  const ProgramRun Run = RunVorlaneWithArgs(Dir.Path, {"-dc", "g.vrz"});
  EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
  EXPECT_EQ(Run.Err, "");
  EXPECT_EQ(Run.Out, UnpackedFile);
  // What another PGN reader makes of it: the annotated game reads whole.
  const std::string Tool = PgnExtract();
  if (Tool.empty()) GTEST_SKIP() << "pgn-extract is not installed";
  WriteWholeFile(Dir / "g.pgn", Run.Out);
  const std::string Check = "cd '" + Dir.Path + "' && " + Tool + " -s -w 100000 -o out.pgn g.pgn 2>err.txt";
  ASSERT_EQ(std::system(Check.c_str()), 0);
  const std::string Extracted = ReadWholeFile(Dir / "out.pgn");
  EXPECT_NE(Extracted.find("[White \"J\xC3\xB6rg  M\xC3\xBCller\"]\n[Black \"B\"]\n[Result \"*\"]\n\n"
                           "{ Played blitz }\n\n1. e4 $1 { [%clk 0:03:00] } 1... e5 { [%clk 0:02:59] } "
                           "2. Nf3 (2. Nc3 Nc6) 2... Nc6 $2 3. Bb5 { ouch } 3... a6 *\n"),
            std::string::npos)
      << Extracted;
  EXPECT_EQ(ReadWholeFile(Dir / "err.txt"), "");
}

TEST(RestoreAnnotations, MenuUnpackWritesEveryAnnotationBack) {
  TempDir Dir;
  WriteWholeFile(Dir / "trial.vrz", PackedFile());
  const ProgramRun Run = RunVorlane(Dir.Path, "1 u\n\n\n");
  EXPECT_EQ(Run.ExitCode, 0) << Run.Out;
  EXPECT_EQ(AfterMenu(Run.Out), "\n\n File trialout.txt created with 3 games\n\n Done. Press Enter... ");
  EXPECT_EQ(ReadWholeFile(Dir / "trialout.txt"), UnpackedFile);
}

// An extra tag that does not fit its game is damage of the packed file: the pass ends there
// as on a line that does not decode, after the games before it.
TEST(RestoreAnnotations, DamagedExtraTagEndsThePass) {
  GameAnnotations Past;
  Past.Spellings = {{9, "Z0"}};
  const std::string First = Version + PackedGame({"[Event \"Old\"]", "[Result \"1-0\"]"}, "e4 e5 1-0");
  const std::string Packed = First + PackedGame(WithExtraTags(VisibleTags, Past), "e4 e5 1-0");
  const std::string Damage =
      "vorlane: g.vrz: volume 1, game 2, byte " + std::to_string(First.size()) + ": game does not decode\n";
  TempDir Dir;
  WriteWholeFile(Dir / "g.vrz", Packed);
  const ProgramRun Cli = RunVorlaneWithArgs(Dir.Path, {"-dc", "g.vrz"});
  EXPECT_EQ(Cli.ExitCode, 1);
  EXPECT_EQ(Cli.Err, Damage);
  EXPECT_EQ(Cli.Out, "\r\n[Event \"Old\"]\r\n[Result \"1-0\"]\r\n\r\n1.e4 e5 1-0\r\n\r\n");
  const ProgramRun Test = RunVorlaneWithArgs(Dir.Path, {"-t", "g.vrz"});
  EXPECT_EQ(Test.ExitCode, 1);
  EXPECT_EQ(Test.Err, Damage);

  WriteWholeFile(Dir / "trial.vrz", Packed);
  const ProgramRun Menu = RunVorlane(Dir.Path, "1 u\n\n\n");
  EXPECT_EQ(AfterMenu(Menu.Out), "\nTerminating Error: logic #3366\nPress Enter to Halt...");
  EXPECT_EQ(Menu.ExitCode, 0);
}
