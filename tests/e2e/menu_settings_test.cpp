// The settings file across program starts.
#include <gtest/gtest.h>

#include <string>

#include "support/program_run.h"
#include "support/test_files.h"

namespace {

const std::string kTranscripts = std::string(VORLANE_SOURCE_DIR) + "/tests/e2e/transcripts/";

std::string Item(const std::string& Text) { return std::string(13, ' ') + Text + "\n"; }

// The menu's four items and its prompt.
std::string MenuOnly(const std::string& Process, const std::string& Item3,
                     const std::string& Item4) {
  return "\n" + Item("Process         1 : " + Process) + Item("Clear INI       2 : n (no)") + "\n" +
         Item3 + Item4 + "\n       Change item number? > ";
}

// The first screen: the banner of the quit transcript, then the menu with these items.
std::string MenuScreen(const std::string& Process, const std::string& Item3,
                       const std::string& Item4) {
  const std::string Quit = ReadWholeFile(kTranscripts + "menu_quit.out");
  const size_t MenuAt = Quit.rfind("\n" + std::string(13, ' ') + "Process");
  return Quit.substr(0, MenuAt) + MenuOnly(Process, Item3, Item4);
}

TEST(MenuSettings, ChangedNamesSurviveARun) {
  TempDir Dir;
  WriteWholeFile(Dir / "games.vrz", "@1.0 (beta)\r\n");
  // Unpack mode, the input found by its extension, a new output name, then the run.
  const ProgramRun First = RunVorlane(Dir.Path, "1 u\n3 games\n\n4 back.pgn\n\n\n\n");
  EXPECT_EQ(First.ExitCode, 0) << First.Out;
  ASSERT_TRUE(PathExists(Dir / "Vorlane.INI"));

  const std::string Unpack = MenuScreen("u (Unpack PGN)", Item("Packed input    3 : games.vrz"),
                                        Item("PGN output      4 : back.pgn"));
  const ProgramRun Second = RunVorlane(Dir.Path, "q\n");
  EXPECT_EQ(Second.Out, Unpack);
  // The pack pair stayed as it was, unseen, and comes back when the mode is switched.
  const ProgramRun Third = RunVorlane(Dir.Path, "1 p\nq\n");
  EXPECT_EQ(Third.Out, Unpack + MenuOnly("p (Pack PGN)", Item("PGN input       3 : trial.txt"),
                                         Item("Packed output   4 : trial.vrz")));
}

TEST(MenuSettings, NamesOfTenAndThirteenCharactersComeBack) {
  // Their length bytes are LF and CR inside the settings line.
  for (const std::string Name : {"ten-ch.vrz", "thirteen1.vrz"}) {
    TempDir Dir;
    WriteWholeFile(Dir / "trial.txt", "[Event \"x\"]\r\n\r\n1. e4 e5 1-0\r\n");
    const ProgramRun First = RunVorlane(Dir.Path, "4 " + Name + "\n\n\n\n");
    EXPECT_EQ(First.ExitCode, 0) << Name;
    EXPECT_TRUE(PathExists(Dir / Name)) << Name << ": the pass ran";
    const ProgramRun Second = RunVorlane(Dir.Path, "q\n");
    EXPECT_EQ(Second.Out, MenuScreen("p (Pack PGN)", Item("PGN input       3 : trial.txt"),
                                     Item("Packed output   4 : " + Name)))
        << Name;
  }
}

TEST(MenuSettings, QuittingSavesNothing) {
  TempDir Dir;
  const ProgramRun Run = RunVorlane(Dir.Path, "1 u\n4 other.pgn\n\nq\n");
  EXPECT_EQ(Run.ExitCode, 0);
  EXPECT_FALSE(PathExists(Dir / "Vorlane.INI"));
}

TEST(MenuSettings, UnusableFilesGiveTheDefaults) {
  const std::string Default = ReadWholeFile(kTranscripts + "menu_quit.out");
  // The default line, as a run with the default settings saves it.
  const std::string Line =
      "\x02\x03\x04\x05\x07\x08\x06@1.0 (\x09trial.txt\x04\x05\x05\x07\x02"
      "\x09trial.vrz\x04\x05\x05\x07\x02\x09trial.vrz\x04\x05\x05\x07\x02"
      "\x0ctrialout.txt\x04\x05\x05\x08\x01\x08";
  std::string Unpack = Line;
  Unpack[Unpack.size() - 2] = '\x02';  // the mode byte
  std::string OtherVersion = Unpack;
  OtherVersion.replace(7, 6, "@1.1 (");
  const struct {
    const char* Name;
    std::string Content;
    bool Defaults;
  } Cases[] = {
      {"empty", "", true},
      {"other version", OtherVersion + "\r\n", true},
      {"damaged", Unpack.substr(0, 30) + Unpack.substr(31) + "\r\n", true},
      {"garbage", std::string(3000, '\x03') + "@1.0 (\r\n", true},
      {"valid, unpack mode", Unpack + "\r\n", false},
  };
  for (const auto& C : Cases) {
    TempDir Dir;
    WriteWholeFile(Dir / "Vorlane.INI", C.Content);
    const ProgramRun Run = RunVorlane(Dir.Path, "q\n");
    EXPECT_EQ(Run.ExitCode, 0) << C.Name;
    if (C.Defaults) {
      EXPECT_EQ(Run.Out, Default) << C.Name;
    } else {
      EXPECT_EQ(Run.Out, MenuScreen("u (Unpack PGN)", Item("Packed input    3 : trial.vrz"),
                                    Item("PGN output      4 : trialout.txt")))
          << C.Name;
    }
    EXPECT_EQ(ReadWholeFile(Dir / "Vorlane.INI"), C.Content) << "quitting leaves it alone";
  }
}

}  // namespace
