/*
 * Plays whole menu sessions: RunMenu reads the scripted lines, prints the banner once and then the
 * menu again after each item, and either returns to start a run or ends the program. Expected
 * screens are put together from the fixture's Banner, Menu and Editor pieces. The settings file in
 * the temporary folder links one session to the next, since pressing Enter to start saves it and a
 * later session loads it. The CheckSameFile tests call that check directly, to cover output names
 * that would overwrite the input or the settings file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "menu/screens/menu_screens.h"
#include "menu/screens/run_menu.h"
#include "console_fixture.h"
#include "menu/settings/settings_file.h"
#include "support/in_process.h"

namespace {

struct MenuRun {
  InProcessRun Screen;
  RunRec Run{};
};

// Shares its name with the fixture's Menu, which builds an expected screen. That one needs at
// least three arguments, so a call with a single string can only mean this one.
MenuRun Menu(const std::string& Input) {
  MenuRun R;
  R.Screen = RunInProcess(Input, [&] { RunMenu(R.Run); });
  return R;
}

const std::string kInvalid = "\n invalid entry\n";

std::string HelpPages() {
  return " Vorlane has just two process modes: Pack and Unpack; set the file\n"
         " names accordingly. The program is limited to packing chess games in\n"
         " PGN format. The games cannot contain annotations. The purpose of\n"
         " game packing is to reduce EMail transmission costs and save on\n"
         " archive space.\n\n";
}

}  // namespace

using RunMenuTest = InTempDir;

TEST_F(RunMenuTest, QuitAnswersEndWithoutSaving) {
  // Blanks around the q are ignored, but the answer must otherwise be exactly q or 0. The next
  // test holds the near misses.
  for (const char* Answer : {"q", "Q", "0", "  q  "}) {
    const MenuRun R = Menu(std::string(Answer) + "\n");
    EXPECT_TRUE(R.Screen.Ended) << Answer;
    EXPECT_EQ(R.Screen.ExitCode, 0) << Answer;
    EXPECT_EQ(R.Screen.Out, Banner() + DefaultMenu()) << Answer;
    EXPECT_FALSE(PathExists(Dir / IniFileName)) << Answer;
  }
}

TEST_F(RunMenuTest, AnswersThatOnlyLookLikeQuitAreInvalid) {
  for (const char* Answer : {"00", "quit", "Q 1", "5", "0 x", "3 a b", "1 2 3", "x 3"}) {
    // The added q ends the session after the refusal. The menu comes back then without the banner.
    const MenuRun R = Menu(std::string(Answer) + "\nq\n");
    EXPECT_EQ(R.Screen.Out, Banner() + DefaultMenu() + kInvalid + DefaultMenu()) << Answer;
  }
}

TEST_F(RunMenuTest, EnterStartsTheRunWithTheSettingsSaved) {
  const MenuRun R = Menu("\n");
  EXPECT_FALSE(R.Screen.Ended);
  EXPECT_EQ(R.Screen.Out, Banner() + DefaultMenu());
  RunRec Saved{};
  // Saved starts zeroed, so agreement with the record of the run has to come from the file.
  ASSERT_TRUE(LoadSettings(Saved));
  EXPECT_EQ(std::memcmp(&Saved, &R.Run, sizeof Saved), 0);
  EXPECT_EQ(int16_t{R.Run.Mode}, ModePack);
}

TEST_F(RunMenuTest, SettingsOfTheLastRunComeBack) {
  Touch("games.vrz");
  // Sets unpack mode, accepts games.vrz and then back.pgn in the editor, and uses the last empty
  // line to start. That start is what saves the settings; ending with q would not.
  Menu("1 u\n3 games\n\n4 back.pgn\n\n\n");
  const MenuRun Again = Menu("q\n");
  EXPECT_EQ(Again.Screen.Out, Banner() + Menu(false, "games.vrz", "back.pgn"));
}

TEST_F(RunMenuTest, HelpShowsBothPagesAndReturnsToTheMenu) {
  for (const char* Answer : {"h", "H", "help", "h 3"}) {
    // The two empty lines turn the two help pages, and q then ends the session from the menu.
    const MenuRun R = Menu(std::string(Answer) + "\n\n\nq\n");
    const std::string& Out = R.Screen.Out;
    const std::string Start = Banner() + DefaultMenu() + HelpPages();
    ASSERT_EQ(Out.substr(0, Start.size()), Start) << Answer;
    const std::string End =
        "\n\n Press Enter to continue... \n"
        " Shortcuts: 1). in the main menu, an option value can be typed immediately\n"
        " following the option number, eg, '3 trial.txt'; 2). the file extension\n"
        " can often be omitted when entering input file names.\n"
        "\n Press Enter to continue... " +
        DefaultMenu();
    // With a shorter output the unsigned subtraction below would wrap and substr would throw, so
    // the test stops here first.
    ASSERT_GE(Out.size(), End.size());
    EXPECT_EQ(Out.substr(Out.size() - End.size()), End) << Answer;
    // Seven lines on compression between the two parts.
    const std::string Middle = Out.substr(Start.size(), Out.size() - Start.size() - End.size());
    EXPECT_EQ(std::count(Middle.begin(), Middle.end(), '\n'), 7) << Middle;
    EXPECT_TRUE(R.Screen.Ended) << "help never starts a run";
  }
}

TEST_F(RunMenuTest, BlankColonBlankReadsAsABlank) {
  Touch("trial.txt");
  const MenuRun A = Menu("3 : trial.txt\n\nq\n");
  const MenuRun B = Menu("3 trial.txt\n\nq\n");
  // Each session draws the hint separately, so it is taken out of both screens before they are
  // compared.
  EXPECT_EQ(WithoutHint(A.Screen.Out), WithoutHint(B.Screen.Out));
  EXPECT_EQ(
      WithoutHint(A.Screen.Out),
      Banner() + DefaultMenu() + EditorOpens("PGN games input file", "trial.txt") + DefaultMenu());
}

TEST_F(RunMenuTest, ClearIniDeletesTheFileAndEndsWithoutARun) {
  SaveSettings(DefaultRun());
  ASSERT_TRUE(PathExists(Dir / IniFileName));
  const auto Start = std::chrono::steady_clock::now();
  // The first line only sets the flag, which the second menu shows as yes. The deletion happens
  // when the empty line starts the run.
  const MenuRun R = Menu("2 y\n\n");
  const auto Waited = std::chrono::steady_clock::now() - Start;
  EXPECT_TRUE(R.Screen.Ended);
  EXPECT_EQ(R.Screen.ExitCode, 0);
  EXPECT_EQ(R.Screen.Out, Banner() + DefaultMenu() + Menu(true, "trial.txt", "trial.vrz", true) +
                              "\n Vorlane.INI deleted\n");
  EXPECT_FALSE(PathExists(Dir / IniFileName));
  // The bound lies 200 ms under the nominal time to allow for a coarse clock. There is no upper
  // bound, so a slow machine cannot fail the test.
  EXPECT_GE(Waited, std::chrono::milliseconds(1300)) << "the message stays 1.5 seconds";
}

TEST_F(RunMenuTest, ClearIniWithoutAFileStillReportsIt) {
  const MenuRun R = Menu("2 y\n\n");
  EXPECT_EQ(R.Screen.ExitCode, 0);
  // A file that is already absent counts as deleted, with the same message and exit code 0.
  EXPECT_NE(R.Screen.Out.find("\n Vorlane.INI deleted\n"), std::string::npos);
  EXPECT_FALSE(PathExists(Dir / IniFileName));
}

TEST_F(RunMenuTest, NamesFromTheSettingsFileCannotReachTheTerminal) {
  RunRec Run = DefaultRun();
  // The name holds ESC, BEL, DEL and a high byte. The menu must show each of them as \xNN text, so
  // that a terminal does not act on them.
  Run.PgnInput = "\x1b]0;pwned\x07x\x7f\xe9.pgn";
  CleanRunRec(Run);
  SaveSettings(Run);
  const MenuRun R = Menu("q\n");
  EXPECT_EQ(R.Screen.Out, Banner() + Menu(true, "\\x1B]0;pwned\\x07x\\x7F\\xE9.pgn", "trial.vrz"));
}

TEST_F(RunMenuTest, UnpackModeShowsTheOtherPairOfNames) {
  const MenuRun R = Menu("1 u\nq\n");
  EXPECT_EQ(R.Screen.Out, Banner() + DefaultMenu() + Menu(false, "trial.vrz", "trialout.txt"));
}

TEST(ScreenLabels, ModeAndFlag) {
  EXPECT_EQ(ModeLabel(1), "p (Pack PGN)");
  EXPECT_EQ(ModeLabel(2), "u (Unpack PGN)");
  EXPECT_EQ(ModeLabel(0), "u (Unpack PGN)") << "anything but 1 unpacks";
  EXPECT_EQ(YesNoLabel(0), "n (no)");
  // The flag is not compared with 1: a stored 7 also reads as yes.
  EXPECT_EQ(YesNoLabel(7), "y (yes)");
}

TEST(CheckSameFile, NamesThatDifferOnlyInCaseAsk) {
  RunRec Run = DefaultRun();
  Run.Mode = ModeUnpack;
  // Neither file is created by this test, so the question has to come from comparing the names
  // alone.
  Run.PackedInput = "GAMES.VRZ";
  Run.PgnOutput = "games.vrz";
  const std::string Question = "\a\n Output file same as input file. Continue? y/n > ";
  const struct {
    const char* Input;
    bool MayStart;
  } Cases[] = {
      {"y\n", true}, {"Yes please\n", true}, {"n\n", false}, {"ja\n", false}, {"\n", false}};
  for (const auto& C : Cases) {
    bool MayStart = !C.MayStart;
    const InProcessRun R = RunInProcess(C.Input, [&] { MayStart = CheckSameFile(Run); });
    EXPECT_EQ(MayStart, C.MayStart) << C.Input;
    EXPECT_EQ(R.Out, Question) << C.Input;
  }
  // Pack mode compares its own pair; names that differ beyond case start at once.
  Run.Mode = ModePack;
  Run.PgnInput = "GAMES.VRZ";
  // The trailing blank counts as part of the name, which makes the pair different.
  Run.PackedOutput = "games.vrz ";
  bool MayStart = false;
  const InProcessRun R = RunInProcess("", [&] { MayStart = CheckSameFile(Run); });
  EXPECT_TRUE(MayStart);
  EXPECT_EQ(R.Out, "");
}

TEST_F(RunMenuTest, SameFileRefusedReturnsToTheMenu) {
  Touch("GAMES.VRZ");
  // After both names are accepted, an empty line starts the run and raises the question. The n
  // leads back to the menu, the next empty line asks again, and y lets the run start.
  const MenuRun R = Menu("1 u\n3 GAMES.VRZ\n\n4 games.vrz\n\n\nn\n\ny\n");
  EXPECT_FALSE(R.Screen.Ended);
  const std::string Question = "\a\n Output file same as input file. Continue? y/n > ";
  const std::string Unpack = Menu(false, "GAMES.VRZ", "games.vrz");
  // Only the end of the output is compared, as long as two menus and two questions, because the
  // editor screens come before it.
  EXPECT_EQ(
      WithoutHint(R.Screen.Out)
          .substr(WithoutHint(R.Screen.Out).size() - (Unpack.size() * 2 + Question.size() * 2)),
      Unpack + Question + Unpack + Question);
}

using CheckSameFileTest = InTempDir;

TEST_F(CheckSameFileTest, OneFileUnderAnotherSpellingAsks) {
  Touch("c.pgn");
  Touch("d.pgn");
  ASSERT_EQ(mkdir((Dir / "sub").c_str(), 0755), 0);
  // The link's target is relative to the folder holding the link, so it points to the c.pgn
  // created above.
  std::filesystem::create_symlink("c.pgn", Dir / "link.pgn");
  const std::string Question = "\a\n Output file same as input file. Continue? y/n > ";
  // The cases that do not ask cover another existing file, the same name in a different folder,
  // and a name that does not exist yet.
  const struct {
    std::string Input;
    std::string Output;
    bool Asks;
  } Cases[] = {
      {"c.pgn", "./c.pgn", true},     {"c.pgn", "sub/../c.pgn", true},
      {"c.pgn", "link.pgn", true},    {"./c.pgn", Dir / "c.pgn", true},
      {"c.pgn", "C.PGN", true},  // names equal but for case ask, as they always did
      {"c.pgn", "d.pgn", false},      {"c.pgn", "sub/c.pgn", false},
      {"c.pgn", "new.vrz", false},
  };
  for (const bool Pack : {true, false}) {
    for (const auto& C : Cases) {
      RunRec Run = DefaultRun();
      Run.Mode = Pack ? ModePack : ModeUnpack;
      (Pack ? Run.PgnInput : Run.PackedInput) = C.Input;
      (Pack ? Run.PackedOutput : Run.PgnOutput) = C.Output;
      // The expected result is !C.Asks, so this starting value is the wrong one until
      // CheckSameFile sets it.
      bool MayStart = C.Asks;
      const InProcessRun R = RunInProcess("n\n", [&] { MayStart = CheckSameFile(Run); });
      EXPECT_EQ(R.Out, C.Asks ? Question : "") << C.Input << " | " << C.Output;
      EXPECT_EQ(MayStart, !C.Asks) << C.Input << " | " << C.Output;
    }
  }
}

TEST_F(CheckSameFileTest, TheSettingsFileIsNeverAnOutput) {
  // The settings are saved after the pass, over its output: such a run is refused, with or
  // without a settings file there yet.
  const std::string Refused =
      "\a\n Output file same as settings file Vorlane.INI: choose another name\n";
  ASSERT_EQ(mkdir((Dir / "sub").c_str(), 0755), 0);
  // The absent case must come first, because the file saved for the second round stays in the
  // folder.
  for (const bool Present : {false, true}) {
    if (Present) SaveSettings(DefaultRun());
    const std::vector<std::string> Outputs = {"Vorlane.INI", "./Vorlane.INI", "sub/../Vorlane.INI",
                                              "VORLANE.ini", Dir / "Vorlane.INI"};
    for (const std::string& Output : Outputs) {
      for (const bool Pack : {true, false}) {
        RunRec Run = DefaultRun();
        Run.Mode = Pack ? ModePack : ModeUnpack;
        (Pack ? Run.PackedOutput : Run.PgnOutput) = Output;
        bool MayStart = true;
        // No input is supplied: unlike the question about the input file, this refusal offers no
        // way to continue.
        const InProcessRun R = RunInProcess("", [&] { MayStart = CheckSameFile(Run); });
        EXPECT_FALSE(MayStart) << Output << Present;
        EXPECT_EQ(R.Out, Refused) << Output << Present;
        // The refusal comes back to the caller as false and does not end the program, so another
        // name can be chosen.
        EXPECT_FALSE(R.Ended);
      }
    }
  }
}

TEST_F(RunMenuTest, ClearIniThatCannotDeleteSaysSoAndEndsWithOne) {
  // A folder of that name cannot be unlinked, whoever runs the test.
  ASSERT_EQ(mkdir((Dir / IniFileName).c_str(), 0755), 0);
  const MenuRun R = Menu("2 y\n\n");
  EXPECT_TRUE(R.Screen.Ended);
  // The failed deletion has its own exit code, 1, where a successful one ends with 0.
  EXPECT_EQ(R.Screen.ExitCode, 1);
  EXPECT_EQ(R.Screen.Out, Banner() + DefaultMenu() + Menu(true, "trial.txt", "trial.vrz", true) +
                              "\n Vorlane.INI could not be deleted\n");
  EXPECT_TRUE(PathExists(Dir / IniFileName));
}
