/*
 * Checks how a PGN game's text is split and packed: ParsePgnGame cuts a game into tag lines, move
 * words and notes, and PackTagSectionText turns tag lines into packed text plus the tag values
 * that this text cannot hold exactly. The tests run tables of small inputs, flatten the resulting
 * lists with Joined and compare them as single strings. A refusal fills a GameRejectRec with a
 * reason and a line number. The tests of refusals and of reused records call ParsePgnGame
 * directly, because Parsed expects success and starts from a new record.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/codec/annotation_tag.h"
#include "core/packer/any_pgn_messages.h"
#include "core/packer/pack_tag_section_text.h"
#include "core/packer/parse_pgn_game.h"

namespace {

std::string Joined(const std::vector<std::string_view>& Words) {
  std::string S;
  for (const std::string_view W : Words) S += (S.empty() ? "" : " ") + std::string(W);
  return S;
}

// The bar goes before each part, not between parts, so empty parts stay countable: no parts give
// "", one empty part gives "|".
std::string Joined(const std::vector<std::string>& Parts) {
  std::string S;
  for (const std::string& P : Parts) S += "|" + P;
  return S;
}

// The parsed words point into the game's text, which is kept for the test's life.
ParsedGameRec Parsed(const std::string& Game, bool Strip = false) {
  // A deque leaves its elements where they are when it grows at the end, so views into earlier
  // texts stay valid. A vector could move the strings, and the bytes of short ones with them.
  static std::deque<std::string> Texts;
  const std::string& Text = Texts.emplace_back(Game);
  ParsedGameRec P;
  GameRejectRec Why;
  EXPECT_TRUE(ParsePgnGame(Text, 1, Strip, P, Why)) << Text << "\n" << Why.Reason;
  return P;
}

// The main line's words as the move line holds them, and the interludes between them.
TEST(ParsePgnGame, MoveWordsAndInterludes) {
  const struct {
    const char* Moves;
    const char* Words;
    // The first place is before the first move and one follows each move, so two moves give three
    // places: "1. e4 $1 $14 e5 0-1" gives empty, "$1 $14", empty.
    const char* Interludes;  // "|" before each place; empty when the game has none
  } Cases[] = {
      {"1. e4 e5 2.Nf3 1-0", "e4 e5 Nf3 1-0", ""},
      {"1. e4! e5? 2. Nf3!! Nc6?? 3. Bb5!? a6?! 1-0", "e4 e5 Nf3 Nc6 Bb5 a6 1-0",
       "||!|?|!!|??|!?|?!"},
      {"1. e4 $1 $14 e5 0-1", "e4 e5 0-1", "||$1 $14|"},
      {"{Start} 1. e4 {a\n\n  [x]  b} e5 1/2-1/2", "e4 e5 1/2-1/2", "|{Start}|{a [x] b}|"},
      {"1. e4 { spaced } ; line  note\ne5 1-0", "e4 e5 1-0", "||{ spaced } ; line note\n|"},
      {"1. e4 (1. d4 d5 (1... Nf6 {x}) 2. c4) (1. c4) e5 *", "e4 e5",
       "||(1. d4 d5 (1... Nf6 {x}) 2. c4) (1. c4)|"},
      {"1. e4 Z0 2. -- Nf6 1-0", "e4 -- -- Nf6 1-0", ""},
      {"1. e4 e5 foo 2. Nf3 1-0", "e4 e5 Nf3 1-0", "|||foo|"},
      {"1. e4 e5 {end} 1-0", "e4 e5 1-0", "|||{end}"},  // after the last move
      {"1-0", "1-0", ""},
      {"1. 0-0 e5. 1-0", "0-0 e 1-0", ""},  // cut as the pack pass cuts a word before a dot
  };
  for (const auto& C : Cases) {
    const ParsedGameRec P = Parsed(std::string("[A \"1\"]\n\n") + C.Moves + "\n");
    EXPECT_EQ(Joined(P.MoveWords), C.Words) << C.Moves;
    EXPECT_EQ(Joined(P.Notes.Interludes), C.Interludes) << C.Moves;
  }
}

TEST(ParsePgnGame, StartNumberUnknownResultAndSpellings) {
  ParsedGameRec P = Parsed("[A \"1\"]\n\n12... e5 13. Nf3 Z0 *\n");
  EXPECT_EQ(P.Notes.FirstMove, 12u);
  EXPECT_TRUE(P.Notes.BlackFirst);
  EXPECT_TRUE(P.Notes.UnknownResult);
  EXPECT_EQ(Joined(P.MoveWords), "e5 Nf3 --");
  ASSERT_EQ(P.Notes.Spellings.size(), 1u);
  // Z0 is the third move word, so its ply is 3 although the numbering starts at 12.
  EXPECT_EQ(P.Notes.Spellings[0].Ply, 3u);
  // The move word became "--", so the spelling in the text survives only here.
  EXPECT_EQ(P.Notes.Spellings[0].Text, "Z0");

  P = Parsed("[A \"1\"]\n\n7.e4 e5 1-0\n");
  EXPECT_EQ(P.Notes.FirstMove, 7u);
  EXPECT_FALSE(P.Notes.BlackFirst);
  EXPECT_FALSE(HasAnnotations(Parsed("[A \"1\"]\n\n1. e4 e5 1-0\n").Notes));
}

TEST(ParsePgnGame, StripDropsCommentsVariationsAndGlyphsOnly) {
  const ParsedGameRec P =
      Parsed("[A \"1\"]\n\n3. e4! {c} (3. d4) $2 e5 ; x\nfoo Z0 *\n", true);
  EXPECT_EQ(Joined(P.MoveWords), "e4 e5 --");
  // Three moves still have four places after stripping; only the unknown word foo, after e5,
  // leaves text in one.
  EXPECT_EQ(Joined(P.Notes.Interludes), "|||foo|");
  EXPECT_EQ(P.Notes.FirstMove, 3u);
  EXPECT_TRUE(P.Notes.UnknownResult);
  EXPECT_EQ(P.Notes.Spellings.size(), 1u);
}

TEST(ParsePgnGame, TagSectionLinesAndForfeit) {
  const ParsedGameRec P = Parsed("[A \"1\"] [B \"2\"]\nnot a tag\n[C \"3\"]\n\n0-1\n");
  // Two tags on one line make one entry, and a line that is no tag is kept as an entry too.
  ASSERT_EQ(P.TagLines.size(), 3u);
  EXPECT_EQ(P.TagLines[1].Text, "not a tag");
  EXPECT_EQ(P.TagLines[2].LineNo, 3);
  EXPECT_EQ(Joined(P.MoveWords), "0-1");
  EXPECT_TRUE(Parsed("[A \"1\"]\n").MoveWords.empty());
}

TEST(ParsePgnGame, MoveTextThatCannotComeBackIsRefusedAtItsLine) {
  const struct {
    const char* Text;
    const char* Reason;
    int64_t LineNo;
  } Cases[] = {
      {"[A \"1\"]\n\n1. e4 {open\n\ne5 1-0\n", UnclosedCommentMsg, 3},
      {"[A \"1\"]\n\n1. e4\n(1. d4 1-0\n", UnclosedVariationMsg, 4},
      {"[A \"1\"]\n\n1. e4 ) e5 1-0\n", StrayCloseMsg, 3},
      {"[A \"1\"]\n\n1. e4 } 1-0\n", StrayCloseMsg, 3},
      {"[A \"1\"]\n\n1. e4 1-0 {after}\n", TextAfterResultMsg, 3},
      {"[A \"1\"]\n\n1. e4 * e5\n", TextAfterResultMsg, 3},
  };
  for (const auto& C : Cases) {
    ParsedGameRec P;
    GameRejectRec Why;
    EXPECT_FALSE(ParsePgnGame(C.Text, 1, false, P, Why)) << C.Text;
    EXPECT_EQ(Why.Reason, C.Reason) << C.Text;
    EXPECT_EQ(Why.LineNo, C.LineNo) << C.Text;
  }
}

// A record that held another game, as a worker's does, parses the next one as a fresh one:
// nothing of the game before is left, whether that game was whole or set aside midway.
TEST(ParsePgnGame, ARecordUsedBeforeKeepsNothingOfTheGameBefore) {
  const std::string Before[] = {
      "[A \"1\"]\n[B \"2\"]\n\n12... e5 {x} 13. Z0 (13. d4) Nc6 *\n",
      "[A \"1\"]\n\n1. e4 {open\n",
  };
  const std::string Next = "[C \"3\"]\n\n1. d4 d5 1-0\n";
  for (const std::string& First : Before) {
    ParsedGameRec P;
    GameRejectRec Why;
    // The result is left unchecked because the second text is refused, which leaves the record as
    // a game set aside midway would.
    ParsePgnGame(First, 1, false, P, Why);
    ASSERT_TRUE(ParsePgnGame(Next, 1, false, P, Why)) << Why.Reason;
    const ParsedGameRec Fresh = Parsed(Next);
    ASSERT_EQ(P.TagLines.size(), 1u) << First;
    EXPECT_EQ(P.TagLines[0].Text, Fresh.TagLines[0].Text);
    EXPECT_EQ(Joined(P.MoveWords), Joined(Fresh.MoveWords)) << First;
    EXPECT_EQ(P.Notes, Fresh.Notes) << First;
    EXPECT_EQ(P.HasMoveText, Fresh.HasMoveText);
  }
}

// Tag values: ASCII stand-ins in the tag line, the exact bytes kept when they differ.
TEST(PackTagSectionText, StandInsAndExactValues) {
  const struct {
    std::string Line;
    std::string Visible;  // what the packed line decodes to, without its blank
    // Stays empty when only blanks outside the quotes change, as in the last case.
    std::vector<std::string> Exact;
  } Cases[] = {
      {"[White \"M\xC3\xBCller, J\xC3\xB3zef\"]", "[White \"Muller, Jozef\"]", {"M\xC3\xBCller, J\xC3\xB3zef"}},
      {"[White \"M\xFCller\"]", "[White \"Muller\"]", {"M\xFCller"}},               // Latin-1
      {"[White \"\xE2\x82\xAC \xC3\x9F\"]", "[White \"? ss\"]", {"\xE2\x82\xAC \xC3\x9F"}},
      {"[Event \"a\t b  c\"]", "[Event \"a b c\"]", {"a\t b  c"}},
      {"\t[Event  \"plain\" ]  [Site \"x\"]", "[Event \"plain\" ] [Site \"x\"]", {}},
  };
  for (const auto& C : Cases) {
    PackedTagsRec Out, Want;
    GameRejectRec Why;
    ASSERT_TRUE(PackTagSectionText({{C.Line, 1}}, Out, Why)) << C.Line << Why.Reason;
    // The expected bytes come from packing the visible text itself, so the check does not depend
    // on the packed form.
    ASSERT_TRUE(AppendPackedTagText(C.Visible, Want));
    EXPECT_EQ(Out.Packed, Want.Packed) << C.Line;
    // The one more is the blank after the line: [Event "a b c"] has 15 characters and counts as
    // 16.
    EXPECT_EQ(Out.TextLen, C.Visible.size() + 1) << C.Line;
    std::vector<std::string> Exact;
    for (const ExactTagValueRec& E : Out.Exact) Exact.push_back(E.Value);
    EXPECT_EQ(Exact, C.Exact) << C.Line;
  }
}

TEST(PackTagSectionText, RefusesTheExtraTagsNameAndLinesThatAreNotTags) {
  const struct {
    std::string Line;
    const char* Reason;
  } Cases[] = {
      {"[Vz \"x\"]", VzTagTakenMsg},
      {"caf\xC3\xA9 text", NotATagLineMsg},
      {"[A \"1\"] \x01", NotATagLineMsg},
      {"[A \"" + std::string(300, 'x') + "\"]", LongWordMsg},
  };
  for (const auto& C : Cases) {
    PackedTagsRec Out;
    GameRejectRec Why;
    // A good line numbered 4 comes first, so a refusal at 5 shows that the bad line is named, not
    // the section's start.
    EXPECT_FALSE(PackTagSectionText({{"[B \"2\"]", 4}, {C.Line, 5}}, Out, Why)) << C.Line;
    EXPECT_EQ(Why.Reason, C.Reason) << C.Line;
    EXPECT_EQ(Why.LineNo, 5) << C.Line;
  }
  // The index of an exact value counts the section's pairs.
  PackedTagsRec Out;
  GameRejectRec Why;
  ASSERT_TRUE(PackTagSectionText({{"[A \"1\"] [B \"2\"]", 1}, {"[C \"\xC3\xA9\"]", 2}}, Out, Why));
  ASSERT_EQ(Out.Exact.size(), 1u);
  // Counting from 0 across lines, A is 0, B is 1 and C is 2; counting lines would give 1.
  EXPECT_EQ(Out.Exact[0].Index, 2u);
}

}  // namespace
