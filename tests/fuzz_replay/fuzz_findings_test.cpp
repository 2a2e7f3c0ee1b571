// The faults the fuzz targets found, each as the smallest input that showed it, through the
// same pass runs as the targets.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "any_pgn_round_trip.h"
#include "fuzz_support.h"
#include "pass_runs.h"
#include "core/packer/any_pgn_messages.h"
#include "core/query/game_text.h"

namespace {

struct RoundTrip {
  bool Packed = false;     // the pack pass took the input
  std::string PackScreen;  // when it did not
  bool Unpacked = false;
  std::string UnpackScreen;
  bool Repacked = false;
  bool SameBytes = false;
};

RoundTrip PackUnpackPack(const std::string& Pgn) {
  RoundTrip R;
  EnterScratchFolder();
  WriteScratchFile("in.pgn", Pgn);
  const PassRun First = RunPackPass("in.pgn", "first.vrz");
  R.Packed = !First.End.Ended;
  R.PackScreen = First.Screen;
  if (!R.Packed) return R;
  const PassRun Unpack = RunUnpackPass("first.vrz", "out.pgn", "");
  R.Unpacked = !Unpack.End.Ended;
  R.UnpackScreen = Unpack.Screen;
  if (!R.Unpacked) return R;
  R.Repacked = !RunPackPass("out.pgn", "second.vrz").End.Ended;
  std::string A, B;
  R.SameBytes = R.Repacked && ReadScratchFile("first.vrz", A) && ReadScratchFile("second.vrz", B) && A == B;
  return R;
}

class FuzzFindings : public testing::Test {
 protected:
  void TearDown() override { RemoveScratchFolder(); }
};

// The unpacker stops on a tag text under 10 characters, so the pack pass refuses such a section
// instead of writing a file that loses the game on unpacking; 10 characters pack and come back.
TEST_F(FuzzFindings, TagSectionTooShortToUnpackIsRefusedWhenPacking) {
  const struct {
    std::string Tags;
    bool Packs;
  } Cases[] = {
      {"[", false},
      {"[Eve", false},
      {"[A \"bc\"]", false},       // 8 characters and the space the unpacker adds
      {"[A \"bcd\"]", true},       // 10
      {"[A\n[B \"c\"]", true},     // two lines: "[A " and "[B "c"] "
  };
  for (const auto& C : Cases) {
    const RoundTrip R = PackUnpackPack("[Event \"x\"]\n\n1. e4 1-0\n\n" + C.Tags + "\n\n1. d4 0-1\n");
    EXPECT_EQ(R.Packed, C.Packs) << C.Tags;
    if (C.Packs) {
      EXPECT_TRUE(R.Unpacked) << C.Tags << R.UnpackScreen;
      EXPECT_TRUE(R.SameBytes) << C.Tags;
    } else {
      EXPECT_NE(R.PackScreen.find(" Terminating error: Tag section shorter than 10 characters\n"
                                  " From input line number: 5\n"),
                std::string::npos)
          << C.Tags << R.PackScreen;
    }
  }
}

// Lines of a tag section that are not tags (move text without the empty line before it) come
// back from the unpacker joined to the tag line before them, broken at a blank where the joined
// line would pass 255 characters: the unpacked file packs again to the same bytes, whatever the
// length of the joined line.
TEST_F(FuzzFindings, TagSectionRunIntoItsMovesPacksBackToTheSameBytes) {
  std::string Moves;  // 39 words of 5 characters: 233 characters
  for (int I = 0; I < 39; ++I) Moves += I ? " Qxf7#" : "Qxf7#";
  const std::string Sections[] = {
      "[Event \"Moscow\"]\n" + Moves + "\ne4e5",              // joined: 16 + 1 + 233 + 1 + 4 = 255
      "[Event \"Moscow\"]\n" + Moves + "\ne4e5x",             // 256
      "[Event \"Moscow\"]\n" + Moves + "\n" + Moves + "\ne4",  // two lines' worth
      "[Event \"Moscow\"]\n[Site \"x\"] " + Moves + "\n[A \"b\"]",  // broken at "] ["
      "[Event \"Moscow\"] " + Moves + "]\n[A \"b\"]",         // 251, then a tag of its own
      "[Event \"Moscow\"] " + Moves + "\n[A \"b\"]",          // 250 + 1 + 7: no "]" before it
  };
  for (const auto& Section : Sections) {
    const RoundTrip R = PackUnpackPack(Section + "\n\n1. d4 0-1\n");
    EXPECT_TRUE(R.Packed) << Section << R.PackScreen;
    EXPECT_TRUE(R.Unpacked) << Section << R.UnpackScreen;
    EXPECT_TRUE(R.SameBytes) << Section;
  }
}

// A tag section line that the unpacker breaks to keep it within 255 characters was broken
// before a word that begins with "1.": the unpacked file then ended its tag section there and
// packed to other bytes. The break goes to an earlier blank instead.
TEST_F(FuzzFindings, TagSectionLineIsNeverBrokenBeforeAMoveNumber) {
  std::string Head = "[Event \"A\"]\n";
  for (int I = 0; I < 20; ++I) Head += "abcdefghi\n";  // 211 characters joined
  const std::string Lines[] = {
      std::string(30, 'q') + " 1. " + std::string(30, 'x'),  // broken after "1."
      std::string(41, 'q') + " 1. " + std::string(30, 'x'),  // "1." at columns 254 and 255
      std::string(30, 'q') + " 1.e4e5e6e7e8e9 " + std::string(30, 'x'),
      std::string(43, 'q') + " 1. x",  // the last blank within the line is before "1."
  };
  for (const std::string& Line : Lines) {
    const RoundTrip R = PackUnpackPack(Head + Line + "\n\n1. e4 1-0\n");
    EXPECT_TRUE(R.Packed) << Line << R.PackScreen;
    EXPECT_TRUE(R.Unpacked) << Line << R.UnpackScreen;
    EXPECT_TRUE(R.SameBytes) << Line;
    std::string Pgn;
    ASSERT_TRUE(ReadScratchFile("out.pgn", Pgn));
    EXPECT_EQ(Pgn.find("\r\n1.", 2), Pgn.find("\r\n1.e4 1-0")) << Line << Pgn;
  }
}

// A result word before the last word of its line was packed as a move; the unpacker may then
// break a line right after it, and the unpacked file stopped packing there ("Error #7352" on
// the line after). The pack pass refuses it instead; a result that ends its line still ends the
// move text, and a move that merely holds a dash is no result.
TEST_F(FuzzFindings, ResultInsideTheMoveTextIsRefused) {
  const struct {
    std::string Moves;
    bool Packs;
  } Cases[] = {
      {"1. e4 e5 2. f4 0-1 3. Kf3 Ke8 1/2-1/2", false},
      {"1. e4 1-0 e5 0-1", false},
      {"1. e4 e5 2. f4 1/2-1/2 1-0", false},
      {"1. e4 e5\n2. O-O O-O-O 1-0", true},
      {"1. e4 e5 2. f4 0-10 1-0", true},
  };
  for (const auto& C : Cases) {
    const RoundTrip R = PackUnpackPack("[Event \"Moscow\"]\n\n" + C.Moves + "\n");
    EXPECT_EQ(R.Packed, C.Packs) << C.Moves;
    if (C.Packs) {
      EXPECT_TRUE(R.SameBytes) << C.Moves;
    } else {
      EXPECT_NE(R.PackScreen.find(" Terminating error: Result before the end of the move text\n"), std::string::npos)
          << R.PackScreen;
    }
  }
}

// Tag pairs named like the annotation tag, with text around them that is no pair: the
// unpacker took them for the annotation tag and dropped the text around them, so the game
// came back short and packed to other bytes. They are written as they stand now.
TEST_F(FuzzFindings, TagsNamedLikeTheAnnotationTagAmidOtherTextComeBackWhole) {
  for (const std::string Section : {"[Vz \n\"c[Vz[Vz \n\"\"]e 3r\"c[Vz",
                                    "[Event \"x\"] [Vz \"\"]e 3r\n\n1. e4 1-0\n"}) {
    const RoundTrip R = PackUnpackPack(Section);
    EXPECT_TRUE(R.Packed) << Section << R.PackScreen;
    EXPECT_TRUE(R.Unpacked) << Section << R.UnpackScreen;
    EXPECT_TRUE(R.SameBytes) << Section;
  }
}

// A NUL inside a packed line cut the rest of the line (a flipped byte lost a game's later
// tags), and an LF went out raw: no packed line holds either, so each is damage. The run
// ends on its screen after the whole games before it.
TEST_F(FuzzFindings, ANulOrLfInsideAPackedLineEndsTheUnpack) {
  const std::string Version = "@1.0 (beta)\r\n";
  const std::string Game = "\xF9\x03\x82\xFB\x05\r\n\x08\x09\x27\r\n";
  const std::string Damaged[] = {
      std::string("\xF9\x03\0\x82\xFB\x05\r\n\x08\x27\r\n", 12),
      std::string("\xF9\x03\x82\xFB\x05\r\n\x08\x09\0\x27\r\n", 13),
      "\xF9\x03\x82\n\xFB\x05\r\n\x08\x27\r\n",
      "\xF9\x03\x82\xFB\x05\r\n\x08\n\x27\r\n",
  };
  for (const std::string& Bad : Damaged) {
    EnterScratchFolder();
    WriteScratchFile("in.vrz", Version + Game + Bad + Game);
    const PassRun Pass = RunUnpackPass("in.vrz", "out.pgn", "");
    EXPECT_TRUE(Pass.End.Ended);
    EXPECT_NE(Pass.Screen.find("Terminating Error: logic #4837"), std::string::npos) << Pass.Screen;
    std::string Pgn;
    EXPECT_TRUE(ReadScratchFile("out.pgn", Pgn));
    EXPECT_EQ(Pgn, "\r\n[Event \"Moscow\"]\r\n[Result \"1-0\"]\r\n\r\n1.e4 e5 1-0\r\n\r\n");
    RemoveScratchFolder();
  }
}

// The menu's unpack reads zstd frames as the packed file they hold: a file that begins with a
// skippable frame longer than the file is cut short there, and the run ends on the failed
// read's screen; it is not read as a plain file whose first line is not the version line.
TEST_F(FuzzFindings, ASkippableFrameRunningPastTheEndIsACutRead) {
  const std::string Frame("Q*M\x18@1.0 (beta)\r\n", 17);  // magic, then a length of 808 MB
  const std::string Game = "\xF9\x03\x82\xFB\x05\r\n\x08\x09\x27\r\n";
  EnterScratchFolder();
  WriteScratchFile("in.vrz", Frame + Game + Game + "\r\n");  // even: yes to the question
  const PassRun Pass = RunUnpackPass("in.vrz", "out.pgn", "y\n\n");
  EXPECT_TRUE(Pass.End.Ended);
  EXPECT_NE(Pass.Screen.find("Terminating Error: unexpected i/o error: 110"), std::string::npos)
      << Pass.Screen;
  std::string Pgn;
  EXPECT_FALSE(ReadScratchFile("out.pgn", Pgn));
  RemoveScratchFolder();
}

// The command line's reader over what the round trip of any PGN found: how many games pack,
// why the others are set aside, and that each packed game unpacks as one game and packs again
// to the same bytes, in chunks as whole.
struct AnyRoundTrip {
  size_t Games = 0;
  std::string Reasons;  // of the games set aside, joined by "|"
  bool ComeBack = true;
};

AnyRoundTrip AnyPgnRoundTrip(const std::string& Pgn) {
  AnyRoundTrip R;
  const AnyPgnPackRec Whole = PackAnyPgn(Pgn, size_t(1) << 20);
  R.Games = Whole.Games.size();
  for (const ChunkRejectRec& J : Whole.Rejects) R.Reasons += (R.Reasons.empty() ? "" : "|") + J.Why.Reason;
  if (PackAnyPgn(Pgn, 64).Games != Whole.Games) R.ComeBack = false;
  for (const std::string& Written : Whole.Games) {
    bool Done;
    const std::string Back = UnpackAnyPgnGame(Written, Done);
    const AnyPgnPackRec Again = PackAnyPgn(Back, size_t(1) << 20);
    if (!Done || Again.Games.size() != 1 || Again.Games[0] != Written) R.ComeBack = false;
  }
  return R;
}

TEST_F(FuzzFindings, CommandLineGamesComeBackAsTheyWerePacked) {
  std::string Wrapped = "[Event \"a\"]\n[WhiteElo \"2612\"]@f2+";  // longer than a line
  for (int I = 0; I < 60; ++I) Wrapped += " R@g1+";
  Wrapped += "]\n[Black \"b\"]\n\n1. e4 *\n";
  std::string LongValue = "ab";  // 299 characters, blanks among them
  for (int I = 0; I < 99; ++I) LongValue += " ab";
  const struct {
    const char* Name;
    std::string Pgn;
    size_t Games;
    std::string Reasons;
  } Cases[] = {
      // Packed with exit 0 and then unpacked as damage.
      {"a NUL in a tag value", std::string("[Event \"a") + '\0' + "b\"]\n\n1. e4 {c} *\n", 0,
       NulInTagValueMsg},
      // The extra tag was glued onto the last tag line and unpacked as a tag of another
      // program: the comments, variations, glyphs and "*" were lost.
      {"text after the last tag", "[Event \"a\"]\n[Site \"a\"] ; note\n\n1. e4 {c} e5! *\n", 1, ""},
      {"a quote left open in the last tag", "[Event \"a\"]\n[Site \"x\n\n1. e4 {c} *\n", 0,
       LastTagLineOpenMsg},
      {"a move number alone", "1.", 0, NoMoveTextMsg},
      {"two dots before the first move", "[Evt0-0\"]\n\n1..Qx\n.", 1, ""},
      {"a second move number before the first move", "[vnet \"z\"]\n\n1.\n89. Qxf25.006. Qf", 1, ""},
      {"a move number before a word of no kind", "[A \"1\"]\n\nO 024.04.'25\"] *\n", 1, ""},
      {"a line of text after a tag that reads as moves", "[Event \"A\"]\ne4 is best\n\n1. d4 1-0\n", 1, ""},
      {"a long tag line broken where moves would begin", Wrapped, 2, ""},
      // Joined by the unpacker, two lines made a tag that neither held, with "1/2-1/2" after
      // it, which then read as the move text.
      {"a tag over two lines with a result after it", "[Variant \"A 7.\r Kd6 04\"]1/2-1/2\n", 0,
       TagPairsChangedMsg},
      // Joined to the tag before it, the line read as a tag and the move text "15".
      {"a pair inside a line of text after a tag", "[Event \"B\"]\nRun[od \"?\"]15\n\n1. e4 1-0\n", 1, ""},
      {"a pair running over two lines", "[WhCA\"]\n[Si;]]]] 0-E\"]\n\n1. d4 0-1\n", 1, ""},
      // The unpacker breaks a line longer than 255 characters at a blank, here inside the
      // pair: the extra tag would find its values among other pairs. Without it, the words
      // come back the same.
      {"a tag longer than a line, with a comment",
       "[Event \"a\"]\n[Variant \"" + LongValue + "\"]\n\n1. e4 {c} *\n", 0, TagPairsChangedMsg},
      {"a tag longer than a line", "[Event \"a\"]\n[Variant \"" + LongValue + "\"]\n\n1. e4 1-0\n", 1, ""},
      // The unpacker would write it first on its line, where it reads as a tag line.
      {"a move text word beginning with [", ".  [", 0, BracketBeginsLineMsg},
      {"an annotation tag's name over lines", "[Vz \n\"c[Vz[Vz \n\"\"]e 3r\"c[Vz", 0, VzTagTakenMsg},
  };
  for (const auto& C : Cases) {
    const AnyRoundTrip R = AnyPgnRoundTrip(C.Pgn);
    EXPECT_EQ(R.Games, C.Games) << C.Name;
    EXPECT_EQ(R.Reasons, C.Reasons) << C.Name;
    EXPECT_TRUE(R.ComeBack) << C.Name;
  }
}

// A "}" that closed no comment began a word of no characters, and the main line's reader
// stood on it for ever.
TEST(FuzzFindingsMainLine, AStrayClosingBraceIsPassedOver) {
  const struct {
    const char* Text;
    std::vector<std::string_view> Moves;
  } Cases[] = {
      {"1. e4 } e5 1-0", {"e4", "e5"}},
      {"}", {}},
      {"1. d4 {a} } {b}} 1... d5", {"d4", "d5"}},
  };
  for (const auto& C : Cases) EXPECT_EQ(ReadMainLine(C.Text).Moves, C.Moves) << C.Text;
}

}  // namespace
