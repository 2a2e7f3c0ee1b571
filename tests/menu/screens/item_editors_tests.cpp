/*
 * Checks how a menu answer such as "3 games" changes the settings record, and what the user sees
 * on the way. Edit passes the answer and the scripted follow-up lines to EditItem and returns the
 * screen together with the changed record. The mode in that record decides which pair of names
 * items 3 and 4 stand for, so many cases run in both modes. Tests on the ItemEditors fixture work
 * on files in a temporary folder, because input names must exist there and output names must be
 * creatable.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "menu/screens/file_checks.h"
#include "menu/screens/item_editors.h"
#include "console_fixture.h"
#include "support/in_process.h"
#include "support/test_files.h"

namespace {

const std::string kModePrompt = "\n   p - Pack (PGN --> VRZ)\n   u - Unpack (VRZ --> PGN)\n > ";
const std::string kClearPrompt =
    "\n If Clear INI = yes, the program will skip reqular processing and\n"
    " erase the INI file, allowing defaults to appear with the next startup.\n\n"
    " Clear INI? y/n > ";

// The names in the working folder, so a test can see that nothing was left behind.
std::vector<std::string> Listing(const std::string& Path) {
  // The set hands the names over in sorted order, so expected lists must be written sorted too,
  // with a leading dot before letters.
  const std::set<std::string> Names = NamesIn(Path);
  return {Names.begin(), Names.end()};
}

// The outcome of one edit: what was shown, and the record as EditItem left it.
struct Edited {
  InProcessRun Screen;
  RunRec Run;
};

// Run is taken by value and EditItem works on the copy in E, so a caller can use one record for
// several edits. The truncation hint appears at random and is removed before the screen is
// compared.
Edited Edit(const std::string& Answer, const std::string& Input, RunRec Run = DefaultRun()) {
  Edited E{{}, Run};
  E.Screen = RunInProcess(Input, [&] { EditItem(Answer, E.Run); });
  E.Screen.Out = WithoutHint(E.Screen.Out);
  return E;
}

RunRec Unpacking() {
  RunRec Run = DefaultRun();
  Run.Mode = ModeUnpack;
  return Run;
}

}  // namespace

using ItemEditors = InTempDir;

// An answer typed with the item number is judged first, and the prompt appears only when it is
// empty or not valid. A blank line at the prompt keeps Current, as in the fifth case, where mode 2
// stays 2.
TEST(AskMode, FirstLetterCounts) {
  const struct {
    const char* Answer;
    const char* Input;
    int16_t Current;
    int16_t Mode;
    std::string Screen;
  } Cases[] = {
      {"u", "", 1, 2, ""},
      {"Unpack", "", 1, 2, ""},
      {"pack", "", 2, 1, ""},
      {"", "u\n", 1, 2, kModePrompt},
      {"", "  \n", 2, 2, kModePrompt},
      {"x", "\n", 1, 1, " choice not valid\n" + kModePrompt},
      {"", "x\nP\n", 2, 1, kModePrompt + " choice not valid\n" + kModePrompt},
  };
  for (const auto& C : Cases) {
    // 0 is neither mode, so the check fails if AskMode's result does not arrive.
    int16_t Mode = 0;
    const InProcessRun R = RunInProcess(C.Input, [&] { Mode = AskMode(C.Current, C.Answer); });
    EXPECT_EQ(Mode, C.Mode) << C.Answer << "|" << C.Input;
    EXPECT_EQ(R.Out, C.Screen) << C.Answer << "|" << C.Input;
  }
}

// Works like AskMode with y and n. The answer "ja" is refused and asked again, not taken as no.
TEST(AskClearIni, FirstLetterCounts) {
  const struct {
    const char* Answer;
    const char* Input;
    uint8_t Current;
    uint8_t Flag;
    std::string Screen;
  } Cases[] = {
      {"y", "", 0, 1, ""},
      {"Yes", "", 0, 1, ""},
      {"n", "", 1, 0, ""},
      {"", "\n", 1, 1, kClearPrompt},
      {"", " yes\n", 0, 1, kClearPrompt},
      {"ja", "n\n", 1, 0, " choice not valid\n" + kClearPrompt},
  };
  for (const auto& C : Cases) {
    // 9 is no expected flag value, so a result that was not assigned shows up.
    uint8_t Flag = 9;
    const InProcessRun R = RunInProcess(C.Input, [&] { Flag = AskClearIni(C.Current, C.Answer); });
    EXPECT_EQ(Flag, C.Flag) << C.Answer << "|" << C.Input;
    EXPECT_EQ(R.Out, C.Screen) << C.Answer << "|" << C.Input;
  }
}

TEST(EditItem, UnusableAnswersChangeNothing) {
  for (const char* Answer :
       {"5", "0", "0 x", "3 a b", "1 2 3", "x 3", "00", "quit", "Q 1", "-1", "99999999999 x"}) {
    const Edited E = Edit(Answer, "");
    // The message must be the whole screen, so none of these answers gets as far as a prompt or
    // the line editor.
    EXPECT_EQ(E.Screen.Out, "\n invalid entry\n") << Answer;
    EXPECT_FALSE(E.Screen.Ended) << Answer;
    const RunRec Want = DefaultRun();
    // Comparing the bytes of the whole record also catches a change to a setting that the answer
    // did not name.
    EXPECT_EQ(std::memcmp(&E.Run, &Want, sizeof Want), 0) << Answer;
  }
}

TEST(EditItem, AValueHoldingCursorKeysIsNoName) {
  // Left typed behind the item number; the value would otherwise reach the line editor.
  for (const char* Answer : {"3 ab\x1b[Dc", "4 \x1b[A", "4 x.vrz\x1b"}) {
    const Edited E = Edit(Answer, "");
    EXPECT_EQ(E.Screen.Out, "\n invalid entry\n") << Answer;
    const RunRec Want = DefaultRun();
    EXPECT_EQ(std::memcmp(&E.Run, &Want, sizeof Want), 0) << Answer;
  }
}

TEST(EditItem, LettersAndLeadingZeros) {
  // The braces copy the field into a plain int16_t, so EXPECT_EQ is given a value and not a
  // reference into the record.
  EXPECT_EQ(int16_t{Edit("1 u", "").Run.Mode}, ModeUnpack);
  EXPECT_EQ(int16_t{Edit("01 Unpack", "").Run.Mode}, ModeUnpack);
  // An item number without a value opens that item's prompt, and the u is read there.
  EXPECT_EQ(Edit("1", "u\n").Screen.Out, kModePrompt);
  EXPECT_EQ(Edit("1 x", "\n").Screen.Out, " choice not valid\n" + kModePrompt);
  EXPECT_EQ(Edit("2 y", "").Run.ClearIni, 1);
  EXPECT_EQ(Edit("2 Yes", "").Run.ClearIni, 1);
  EXPECT_EQ(Edit("2", "\n").Screen.Out, kClearPrompt);
}

TEST(EditItem, StarRestoresTheDefaultOfTheCurrentMode) {
  // All four names differ from their defaults, so restoring the wrong one of the pair, or more
  // than one, is noticed.
  RunRec Pack = DefaultRun();
  Pack.PgnInput = "a.pgn";
  Pack.PackedOutput = "b.vrz";
  Pack.PackedInput = "c.vrz";
  Pack.PgnOutput = "d.pgn";
  RunRec Unpack = Pack;
  Unpack.Mode = ModeUnpack;

  // Item 3 is the PGN input in pack mode but the packed input in unpack mode, so the same answer
  // resets a different field for each record.
  Edited E = Edit("3 *", "", Pack);
  EXPECT_EQ(E.Screen.Out, "") << "no editor";
  EXPECT_EQ(E.Run.PgnInput, "trial.txt");
  EXPECT_EQ(E.Run.PackedInput, "c.vrz");
  E = Edit("4 *", "", Pack);
  EXPECT_EQ(E.Run.PackedOutput, "trial.vrz");
  E = Edit("3 *", "", Unpack);
  EXPECT_EQ(E.Run.PackedInput, "trial.vrz");
  EXPECT_EQ(E.Run.PgnInput, "a.pgn");
  E = Edit("4 *", "", Unpack);
  EXPECT_EQ(E.Screen.Out, "");
  EXPECT_EQ(E.Run.PgnOutput, "trialout.txt");
}

TEST_F(ItemEditors, InputNamesGetTheFirstExtensionThatOpens) {
  // There is no games.pgn and no archive with the packed extension, so the search has to go on to
  // a later extension in both modes.
  Touch("games.txt");
  Touch("games.doc");
  Touch("archive.txt");
  const struct {
    const char* Answer;
    RunRec Run;
    std::string Shown;
  } Cases[] = {
      {"3 games", DefaultRun(), "games.txt"},  // pgn absent, txt before doc
      {"3 archive", Unpacking(), "archive.txt"},
      {"3 archive", DefaultRun(), "archive.txt"},
  };
  for (const auto& C : Cases) {
    const std::string Title =
        C.Run.Mode == ModePack ? "PGN games input file" : "Packed VRZ input archive";
    // The extension is already in place when the editor opens, and the single Enter accepts the
    // name as shown.
    const Edited E = Edit(C.Answer, "\n", C.Run);
    EXPECT_EQ(E.Screen.Out, EditorOpens(Title, C.Shown)) << C.Answer;
    EXPECT_EQ(C.Run.Mode == ModePack ? E.Run.PgnInput : E.Run.PackedInput, C.Shown) << C.Answer;
  }
}

TEST_F(ItemEditors, NoExtensionSearchForADottedNameOrANameTypedInTheEditor) {
  // This is the name that a second .pgn would produce. It exists so that a search made in spite of
  // the dot would find it and change the screen.
  Touch("games.pgn.pgn");
  Touch("games.txt");
  // A dot means the extension was given: games.pgn is shown (and is missing).
  Edited E = Edit("3 games.pgn", "\nn\ny\n");
  // Enter accepts the name, n declines another try, and y takes the default.
  EXPECT_EQ(E.Screen.Out, EditorOpens("PGN games input file", "games.pgn") +
                              "\n File games.pgn could not be found. Try again? y/n > " +
                              "\n Restore default file? y/n > ");
  EXPECT_EQ(E.Run.PgnInput, "trial.txt");
  // Typed inside the editor, games stays games.
  E = Edit("3", "games*****\n\nn\ny\n");
  // The answer lies over trial.txt: games replaces trial, four of the stars erase .txt, and the
  // fifth falls past the end.
  EXPECT_NE(E.Screen.Out.find(EditorShows("PGN games input file", "games")), std::string::npos);
  EXPECT_NE(E.Screen.Out.find(" File games could not be found."), std::string::npos);
}

TEST_F(ItemEditors, MissingInputFile) {
  // n, n ends the program and nothing changes; n, y restores the default; y retries in the
  // editor with the rejected name.
  Edited E = Edit("3 lost", "\nn\nn\n");
  // The second n refuses the default as well, which leaves no usable name, so the program ends
  // with code 0.
  EXPECT_TRUE(E.Screen.Ended);
  EXPECT_EQ(E.Screen.ExitCode, 0);
  EXPECT_EQ(E.Screen.Out, EditorOpens("PGN games input file", "lost") +
                              "\n File lost could not be found. Try again? y/n > " +
                              "\n Restore default file? y/n > ");

  Touch("found.pgn");
  // Enter accepts lost, y goes back to the editor, found.pgn is typed over the old name, and the
  // last Enter accepts it.
  E = Edit("3 lost", "\ny\nfound.pgn\n\n");
  EXPECT_FALSE(E.Screen.Ended);
  EXPECT_EQ(E.Run.PgnInput, "found.pgn");
  EXPECT_EQ(E.Screen.Out, EditorOpens("PGN games input file", "lost") +
                              "\n File lost could not be found. Try again? y/n > " +
                              EditorOpens("PGN games input file", "lost") +
                              EditorShows("PGN games input file", "found.pgn"));

  // Q typed in the editor is a name like any other: not found here.
  E = Edit("3", "Q\nn\ny\n");
  // A single character ends the editor at once, so the script goes straight on to the two
  // questions without a confirming Enter.
  EXPECT_NE(E.Screen.Out.find(" File Q could not be found."), std::string::npos);
  EXPECT_EQ(E.Run.PgnInput, "trial.txt");
}

TEST_F(ItemEditors, OutputNames) {
  Touch("old.vrz");
  // An existing file is only a warning, with the bell.
  Edited E = Edit("4 old.vrz", "\n");
  EXPECT_EQ(E.Screen.Out, EditorOpens("Packed output file", "old.vrz") +
                              "\a\n Warning: file old.vrz already exists\n");
  EXPECT_EQ(E.Run.PackedOutput, "old.vrz");
  // Testing whether the output can be created must not empty or rewrite a file that is already
  // there.
  EXPECT_EQ(ReadWholeFile(Dir / "old.vrz"), "x\r\n");

  // No extension is added to output names; nothing is left behind by the test creation.
  E = Edit("4 out", "\n", Unpacking());
  EXPECT_EQ(E.Screen.Out, EditorOpens("Decompressed PGN games output", "out"));
  EXPECT_EQ(E.Run.PgnOutput, "out");
  EXPECT_EQ(Listing(Dir.Path), std::vector<std::string>{"old.vrz"});

  // A missing directory: bad path, retried, then the default.
  E = Edit("4 nodir/x.vrz", "\ny\n\nn\ny\n");
  // The retry opens the editor with the rejected path still in it, so Enter alone brings the same
  // question again.
  EXPECT_EQ(E.Screen.Out, EditorOpens("Packed output file", "nodir/x.vrz") +
                              "\n File nodir/x.vrz has bad path. Try again? y/n > " +
                              EditorOpens("Packed output file", "nodir/x.vrz") +
                              "\n File nodir/x.vrz has bad path. Try again? y/n > " +
                              "\n Restore default file? y/n > ");
  EXPECT_EQ(E.Run.PackedOutput, "trial.vrz");

  // Refusing both ends the program.
  E = Edit("4 nodir/x.vrz", "\nn\nn\n");
  EXPECT_TRUE(E.Screen.Ended);
  EXPECT_EQ(E.Screen.ExitCode, 0);

  // Q typed in the editor is an ordinary output name.
  E = Edit("4", "Q\n");
  EXPECT_EQ(E.Run.PackedOutput, "Q");
  EXPECT_EQ(Listing(Dir.Path), std::vector<std::string>{"old.vrz"});
}

TEST_F(ItemEditors, EmptyOutputNameAsksForAStar) {
  RunRec Run = DefaultRun();
  // The empty name is put straight into the record, so the editor opens with nothing to show.
  Run.PackedOutput = "";
  // Enter accepts the empty name, y tries again, and the star then brings back the default
  // trial.vrz.
  const Edited E = Edit("4", "\ny\n*\n", Run);
  EXPECT_EQ(E.Screen.Out, EditorOpens("Packed output file", "") +
                              "\n Type an * to clear a file name. Try again ? y/n > " +
                              EditorOpens("Packed output file", ""));
  EXPECT_EQ(E.Run.PackedOutput, "trial.vrz");
}

TEST_F(ItemEditors, FileCreatableLeavesNothingBehind) {
  Touch("there.txt");
  Touch(".hidden");
  ASSERT_EQ(mkdir((Dir / "sub").c_str(), 0755), 0);
  const struct {
    const char* Name;
    bool Creatable;
    bool Exists;
  } Cases[] = {
      {"there.txt", true, true},         {"new.txt", true, false},
      {"sub/new.txt", true, false},      {"sub", false, false},  // a directory is no file
      {".hidden", true, true},  // a name with a leading dot is an ordinary name
      {"missing/new.txt", false, false}, {"", false, false},
  };
  for (const auto& C : Cases) {
    // Exists starts wrong on purpose: FileCreatable has to set it in every case, also when it
    // returns false.
    bool Exists = !C.Exists;
    EXPECT_EQ(FileCreatable(C.Name, Exists), C.Creatable) << C.Name;
    EXPECT_EQ(Exists, C.Exists) << C.Name;
  }
  // Neither new.txt nor sub/new.txt remains, although both were reported as creatable.
  EXPECT_EQ(Listing(Dir.Path), (std::vector<std::string>{".hidden", "sub", "there.txt"}));
  EXPECT_EQ(Listing(Dir / "sub"), std::vector<std::string>{});
  EXPECT_EQ(ReadWholeFile(Dir / ".hidden"), "x\r\n");
}

TEST_F(ItemEditors, DefaultExtension) {
  Touch("a.pgn");
  Touch("a.txt");
  Touch("b.gam");
  ASSERT_EQ(mkdir((Dir / "dir.d").c_str(), 0755), 0);
  Touch("dir.d/c.pgn");
  ASSERT_EQ(mkdir((Dir / "d.pgn").c_str(), 0755), 0);
  Touch("d.txt");
  ASSERT_EQ(mkfifo((Dir / "f.pgn").c_str(), 0600), 0);
  Touch("f.txt");
  // List is a run of three-letter extensions: pgntxtgamdoc is tried as pgn, txt, gam, doc, and the
  // first that opens wins. Both a.pgn and a.txt exist, so the answer for a follows the order of
  // the list. If none opens, the name comes back as given.
  const struct {
    const char* Name;
    const char* List;
    const char* Result;
  } Cases[] = {
      {"a", "pgntxtgamdoc", "a.pgn"}, {"a", "txtpgn", "a.txt"}, {"b", "pgntxtgamdoc", "b.gam"},
      {"z", "pgntxtgamdoc", "z"},     {"a", "", "a"},           {"a.", "pgn", "a."},
      {"dir.d/c", "pgn", "dir.d/c"},  // a dot in a directory part counts too
      {"*", "pgntxtgamdoc", "*"},
      {"d", "pgntxt", "d.txt"},  // a directory does not open as a text file
      {"f", "pgntxt", "f.txt"},  // nor does a FIFO, which would hold the program in open
  };
  for (const auto& C : Cases) EXPECT_EQ(DefaultExtension(C.Name, C.List), C.Result) << C.Name;
  // A candidate is cut to 63 characters.
  const std::string Long(61, 'n');
  // 61 letters plus .pgn make 65 characters. The cut to 63 drops the last two, so the file that
  // has to exist ends in .p.
  Touch(Long + ".p");
  EXPECT_EQ(DefaultExtension(Long, "pgn"), Long + ".p");
}

TEST(DefaultExtension, ListOfBadLengthIsAProgrammingError) {
  // Four letters cannot be split into threes. The call stops at the fatal error prompt, and the
  // scripted Enter there gives exit code 0.
  const InProcessRun R = RunInProcess("\n", [] { DefaultExtension("a", "pgnt"); });
  EXPECT_TRUE(R.Ended);
  EXPECT_EQ(R.ExitCode, 0);
  EXPECT_NE(R.Out.find("Terminating Error: Logic MiscUnit 397"), std::string::npos) << R.Out;
}
