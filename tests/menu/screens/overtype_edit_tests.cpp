#include <gtest/gtest.h>

#include "menu/screens/overtype_edit.h"
#include "core/textutil/printable_text.h"
#include "console_fixture.h"
#include "support/in_process.h"

namespace {

const std::string kTitle = "PGN games input file";

struct EditRun {
  InProcessRun Screen;
  std::string Value;
};

// Types Answers (each ended by Enter) into the editor; the hint draw is 0 unless given.
EditRun Overtype(const std::string& Value, const std::string& Input, int Draw = 0,
                 const std::string& Title = kTitle) {
  ShortStr<63> V(Value);
  EditRun R;
  R.Screen = RunInProcess(Input, [&] { OvertypeEdit(Title, V, Draw); });
  R.Value = V.Str();
  return R;
}

}  // namespace

TEST(OvertypeEdit, WorkedPasses) {
  const struct {
    const char* Value;
    std::string Answer;
    const char* Result;
  } Cases[] = {
      {"trialout.txt", "games.pgn", "games.pgn"},  // the extension rule erases the tail
      {"trial.txt", "     ****", "trial"},
      {"trial.txt", "tr**", "tr l.txt"},        // an inner "*" leaves one blank
      {"trial.txt", "      ", "txt"},           // trailing blanks erase
      {"trial.txt", "*********", "trial.txt"},  // emptied: back to the value on entry
      {"trial.txt", "**", "ial.txt"},           // two characters are an ordinary overlay
      {"trial.txt", ".txt", ".txt"},            // .txt***** erases the whole tail
      {"trial.txt", "games.pgn", "games.pgn"},  // as long as the value: overwrites
      {"abc", "abcdef.pgn", "abcdef.pgn"},      // longer: extends
      {"trial.txt", "x x", "xrxal.txt"},        // an inner blank keeps
      {"trial.txt", "ab  ", "ab l.txt"},
      {"trial.txt", "a.b", "a.bal.txt"},  // fewer than four: no extension rule
      {"game", "\tz", "zme"},             // a tab replaces, then is cleaned away
  };
  for (const auto& C : Cases) {
    const EditRun R = Overtype(C.Value, C.Answer + "\n\n");
    EXPECT_EQ(R.Value, C.Result) << C.Value << " / [" << C.Answer << "]";
    EXPECT_EQ(R.Screen.Out, EditorOpens(kTitle, C.Value) + EditorShows(kTitle, C.Result))
        << C.Value << " / [" << C.Answer << "]";
  }
}

TEST(OvertypeEdit, EnterAtOnceKeepsTheValueAndShowsNoHint) {
  const EditRun R = Overtype("trialout.txt", "\n");
  EXPECT_EQ(R.Value, "trialout.txt");
  // The answer's first character stands under the value's first character.
  EXPECT_EQ(R.Screen.Out,
            "\n Underwrite with changes or press Enter to accept.\n"
            "\n PGN games input file > trialout.txt\n"
            "                      > ");
  EXPECT_FALSE(R.Screen.Ended);
}

TEST(OvertypeEdit, SingleCharacterExits) {
  const struct {
    const char* Answer;
    const char* Result;
  } Cases[] = {{"*", "*"}, {"Q", "Q"}, {"q", "Q"}};
  for (const auto& C : Cases) {
    const EditRun R = Overtype("trial.txt", std::string(C.Answer) + "\n");
    EXPECT_EQ(R.Value, C.Result) << C.Answer;
    EXPECT_EQ(R.Screen.Out, EditorOpens(kTitle, "trial.txt")) << C.Answer;
  }
  // After an edit, a single exit character still ends at once.
  EXPECT_EQ(Overtype("trial.txt", "games.pgn\nq\n").Value, "Q");
}

TEST(OvertypeEdit, PassesRepeatUntilEnter) {
  const EditRun R = Overtype("trialout.txt", "games.pgn\n      ***\n******\n\n");
  EXPECT_EQ(R.Value, "trialout.txt") << "emptied: the value on entry, not the previous one";
  EXPECT_EQ(R.Screen.Out, EditorOpens(kTitle, "trialout.txt") + EditorShows(kTitle, "games.pgn") +
                              EditorShows(kTitle, "games.") + EditorShows(kTitle, "trialout.txt"));
}

TEST(OvertypeEdit, TruncationHintShowsForTheDrawOfTen) {
  for (int Draw = 0; Draw < 20; ++Draw) {
    const EditRun R = Overtype("a", "\n", Draw);
    const bool Hint =
        R.Screen.Out.find("\n (truncate from a mid-point with a row of *** to end)\n") !=
        std::string::npos;
    EXPECT_EQ(Hint, Draw == 10) << Draw;
    EXPECT_EQ(WithoutHint(R.Screen.Out), EditorOpens(kTitle, "a")) << Draw;
  }
  EXPECT_EQ(Overtype("a", "\n", 10).Screen.Out,
            "\n Underwrite with changes or press Enter to accept.\n"
            "\n (truncate from a mid-point with a row of *** to end)\n"
            "\n PGN games input file > a\n"
            "                      > ");
}

TEST(OvertypeEdit, EmptyTitleStillIndentsOneBlank) {
  const EditRun R = Overtype("v", "\n", 0, "");
  EXPECT_EQ(R.Screen.Out, "\n Underwrite with changes or press Enter to accept.\n\n  > v\n   > ");
}

TEST(OvertypeEdit, LongAnswersAreCutAtTheEditorsCapacity) {
  const EditRun R = Overtype("a", std::string(100, 'z') + "\n\n");
  EXPECT_EQ(R.Value, std::string(63, 'z'));
}

TEST(DrawHint, StaysInRangeAndVaries) {
  bool Seen[20] = {};
  for (int I = 0; I < 2000; ++I) {
    const int D = DrawHint();
    ASSERT_GE(D, 0);
    ASSERT_LT(D, 20);
    Seen[D] = true;
  }
  int Distinct = 0;
  for (bool S : Seen) Distinct += S;
  EXPECT_GE(Distinct, 10) << "draws from successive clock seeds spread over the range";
}

TEST(OvertypeEdit, AnswersLieOverTheShownColumnsOfEscapedBytes) {
  // "M\xC3\xBCller.vrz" is shown as M\xC3\xBCller.vrz: the answer's columns are those of
  // what is shown, a \xNN left whole stays its byte, one typed over reads as it now shows.
  const std::string Mueller = "M\xC3\xBCller.vrz";
  const struct {
    std::string Value;
    std::string Answer;
    std::string Result;
  } Cases[] = {
      {Mueller, "         x", "M\xC3\xBCxler.vrz"},           // column 10 is the first l
      {Mueller, "              ***", "M\xC3\xBCller."},       // the last three columns
      {Mueller, " ue******", "Mue ller.vrz"},                // both escapes typed over
      {Mueller, " u", "MuxC3\xBCller.vrz"},                  // part of an escape: as shown
      {Mueller, "Schmidt.vrz", "Schmidt.vrz"},               // extension rule on the columns
      {"a\x01" "b", "     X", "a\x01X"},                     // a control byte is four columns too
      {"a\x01" "b", "      c", "a\x01" "bc"},                // past the end of what is shown
  };
  for (const auto& C : Cases) {
    const EditRun R = Overtype(C.Value, C.Answer + "\n\n", 0, "Packed output file");
    EXPECT_EQ(R.Value, C.Result) << C.Value << " / [" << C.Answer << "]";
    EXPECT_EQ(R.Screen.Out, EditorOpens("Packed output file", PrintableText(C.Value)) +
                                EditorShows("Packed output file", PrintableText(C.Result)))
        << C.Value << " / [" << C.Answer << "]";
  }
}

TEST(OvertypeEdit, AnAnswerHoldingCursorKeysNeverBecomesTheName) {
  const std::string Refused = std::string(CursorKeysRefused) + "\n";
  const struct {
    std::string Input;
    std::string Result;
  } Cases[] = {
      {"\x1b[D\x1b[Dx\n\n", "abdal.vrz"},            // Left Left x
      {"\x1b[A\n\n", "abdal.vrz"},                   // Up, as for a history
      {"\x1b[D\x1b[Dx\nxy\n\n", "xydal.vrz"},        // the next answer is used as usual
  };
  for (const auto& C : Cases) {
    const EditRun R = Overtype("abdal.vrz", C.Input);
    EXPECT_EQ(R.Value, C.Result);
    EXPECT_NE(R.Screen.Out.find(" > " + Refused + "\n " + kTitle + " > abdal.vrz (press Enter if ok)"),
              std::string::npos)
        << R.Screen.Out;
    EXPECT_EQ(R.Screen.Out.find('\x1b'), std::string::npos) << "nothing typed is echoed raw";
  }
}
