#include "core/codec/restore_game.h"

#include <gtest/gtest.h>

#include "core/codec/annotation_tag.h"
#include "core/codec/decoded_main_line.h"

namespace {

// A decoded tag section as the tag decoder writes it, then the extra tags that carry A.
std::string TagsWith(const std::string& Visible, const GameAnnotations& A) {
  std::string Tags = Visible;
  for (const std::string& Line : AnnotationTagLines(A)) Tags += Line + "\r\n";
  return Tags;
}

const std::string Visible =
    "[Event \"Moscow\"]\r\n[White \"Muller, Jose\"]\r\n[Black \"A B\"]\r\n[Result \"1-0\"]\r\n";
const std::string DecodedMoves = "1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 1-0\r\n";

struct Restored {
  bool Taken = false;
  bool Damaged = false;
  std::string Out = "untouched";
};

Restored Restore(const std::string& Tags, const std::string& Moves) {
  Restored R;
  R.Taken = RestoreGame(Tags, Moves, R.Out, R.Damaged);
  return R;
}

}  // namespace

TEST(ReadDecodedMainLine, TakesOffOnlyTheDecodersNumbers) {
  const struct {
    const char* Text;
    std::vector<std::string_view> Moves;
    std::string_view Result;
  } Cases[] = {
      {"1.e4 e5 2.Nf3 1-0\r\n", {"e4", "e5", "Nf3"}, "1-0"},
      {"1.e4 e5 2.Nf3 Nc6\r\n3.Bb5 1/2-1/2\r\n", {"e4", "e5", "Nf3", "Nc6", "Bb5"}, "1/2-1/2"},
      {"1. 1-0\r\n", {}, "1-0"},
      // A long word broke the line between a number and its move.
      {"1.e4 e5 2.\r\nVeryLongWord e6\r\n", {"e4", "e5", "VeryLongWord", "e6"}, ""},
      {"1.e4 2.e5\r\n", {"e4", "2.e5"}, ""},
      {"", {}, ""},
      // Only the last word is a result; a number standing alone after it is none.
      {"1.e4 1-0 2.d4\r\n", {"e4", "1-0", "d4"}, ""},
      {"1.e4 1-0 2.\r\n", {"e4", "1-0"}, ""},
      {"1.e4 0-1 0-1\r\n", {"e4", "0-1"}, "0-1"},
  };
  // The lists of one record serve each case after the one before.
  DecodedMainLineRec Reused;
  for (const auto& C : Cases) {
    const DecodedMainLineRec Line = ReadDecodedMainLine(C.Text);
    EXPECT_EQ(Line.Moves, C.Moves) << C.Text;
    EXPECT_EQ(Line.Result, C.Result) << C.Text;
    ReadDecodedMainLine(C.Text, Reused);
    EXPECT_EQ(Reused.Moves, C.Moves) << C.Text;
    EXPECT_EQ(Reused.Result, C.Result) << C.Text;
  }
}

TEST(RestoreGame, TagsBackWithExactValuesAndMovesAnnotated) {
  GameAnnotations A;
  A.ExactTags = {{1, "M\xC3\xBCller,  Jos\xC3\xA9"}, {2, "A\tB"}};
  A.Interludes = {"{Start}", "!", "", "", "", "", ""};
  A.Interludes[6] = "{[%clk 0:00:05]}";
  const Restored R = Restore(TagsWith(Visible, A), DecodedMoves);
  ASSERT_TRUE(R.Taken);
  EXPECT_FALSE(R.Damaged);
  EXPECT_EQ(R.Out,
            "[Event \"Moscow\"]\r\n[White \"M\xC3\xBCller,  Jos\xC3\xA9\"]\r\n[Black \"A\tB\"]\r\n"
            "[Result \"1-0\"]\r\n\r\n"
            "{Start} 1.e4! e5 2.Nf3 Nc6 3.Bb5 a6 {[%clk 0:00:05]} 1-0\r\n\r\n");
}

TEST(RestoreGame, ForfeitWithUnknownResultGetsItsMoveText) {
  GameAnnotations A;
  A.UnknownResult = true;
  const Restored R = Restore(TagsWith(Visible, A), "");
  ASSERT_TRUE(R.Taken);
  EXPECT_EQ(R.Out, Visible + "\r\n*\r\n\r\n");
}

TEST(RestoreGame, ExtraTagsSplitOverLinesAreJoined) {
  GameAnnotations A;
  A.Interludes.assign(7, "");
  A.Interludes[3] = "{" + std::string(600, 'x') + "}";
  ASSERT_GT(AnnotationTagLines(A).size(), 1u);
  const Restored R = Restore(TagsWith(Visible, A), DecodedMoves);
  ASSERT_TRUE(R.Taken);
  EXPECT_EQ(R.Out, Visible + "\r\n1.e4 e5 2.Nf3\r\n" + A.Interludes[3] + "\r\n2... Nc6 3.Bb5 a6 1-0\r\n\r\n");
}

// Text that holds no extra tag as its last pairs is not the restorer's: every old game is
// written as it always was.
TEST(RestoreGame, GamesWithoutTheExtraTagAreLeftAlone) {
  const struct {
    const char* Name;
    std::string Tags;
    bool Quick;  // passes the quick test
  } Cases[] = {
      {"plain", Visible, false},
      {"extra tag not last", "[Vz \"U\"]\r\n" + Visible, false},
      {"name only begins alike", Visible + "[Vzx \"U\"]\r\n", false},
      {"a line that is no pair", Visible + "[Vz oops\r\n", true},
      // A tag of that name that another program wrote, in a file packed before the tag was.
      {"a value not of the coding", Visible + "[Vz \"a b\"]\r\n", true},
      // Pairs of that name with text around them that is no pair, which taking them would
      // drop (a fuzz finding): "[Vz \"c" and "e 3r..." are no pairs.
      {"text before the pair on its line", Visible + "[Vz \"c[Vz[Vz \"\"]\r\n", true},
      {"text after the pair", Visible + "[Vz \"\"]e 3r\"c[Vz\r\n", true},
      {"the pair and text after it", "[Vz \"c[Vz[Vz \"\"]e 3r\"c[Vz\r\n", true},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(MayHoldAnnotationTag(C.Tags), C.Quick) << C.Name;
    const Restored R = Restore(C.Tags, DecodedMoves);
    EXPECT_FALSE(R.Taken) << C.Name;
    EXPECT_FALSE(R.Damaged) << C.Name;
    EXPECT_EQ(R.Out, "untouched") << C.Name;
  }
  GameAnnotations A;
  A.UnknownResult = true;
  EXPECT_TRUE(MayHoldAnnotationTag(TagsWith(Visible, A)));
}

TEST(RestoreGame, DamagedExtraTags) {
  GameAnnotations PastTags;
  PastTags.ExactTags = {{4, "x"}};  // the four visible tags are 0 to 3
  GameAnnotations LineEnd;
  LineEnd.ExactTags = {{1, "a\nb"}};
  GameAnnotations PastMoves;
  PastMoves.Interludes.assign(8, "");
  GameAnnotations SpellingPast;
  SpellingPast.Spellings = {{7, "Z0"}};
  GameAnnotations UnknownBesideResult;
  UnknownBesideResult.UnknownResult = true;
  const struct {
    const char* Name;
    std::string Tags;
  } Cases[] = {
      {"exact value past the tags", TagsWith(Visible, PastTags)},
      {"exact value with a line end", TagsWith(Visible, LineEnd)},
      {"interlude past the moves", TagsWith(Visible, PastMoves)},
      {"spelling past the moves", TagsWith(Visible, SpellingPast)},
      {"unknown result beside a result", TagsWith(Visible, UnknownBesideResult)},
  };
  for (const auto& C : Cases) {
    const Restored R = Restore(C.Tags, DecodedMoves);
    EXPECT_FALSE(R.Taken) << C.Name;
    EXPECT_TRUE(R.Damaged) << C.Name;
    EXPECT_EQ(R.Out, "untouched") << C.Name;
  }
}
