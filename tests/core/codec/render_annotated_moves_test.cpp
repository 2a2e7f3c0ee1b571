/*
 * Checks the move text that RenderAnnotatedMoves writes from a main line, a result and a
 * GameAnnotations, and the models it must refuse. Small builders fill the annotations; Rendered
 * turns them into text for the cases that must succeed, while the refusal cases call the renderer
 * directly. Two numberings run through the tables: interludes count from 0, the gap before the
 * first move, but spellings count moves from 1. Expected texts are compared whole, so move
 * numbers, line breaks and CR LF ends all count.
 */
#include "core/codec/render_annotated_moves.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

// The main line of most cases: three moves each, then the result.
const std::vector<std::string_view> Moves = {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6"};

// Interludes for Moves, "" except at the places given.
std::vector<std::string> At(std::initializer_list<std::pair<size_t, std::string>> Places) {
  // One gap more than there are moves: entry K stands before Moves[K], and the last follows the
  // final move. With six moves, 0 opens the text, 1 follows e4 and 6 follows a6. K is not range
  // checked, so it must stay within 0 to 6.
  std::vector<std::string> I(Moves.size() + 1);
  for (const auto& [K, Text] : Places) I[K] = Text;
  return I;
}

// Takes the list at whatever length it has, which lets the misfit cases hand over one entry too
// many or too few.
GameAnnotations WithInterludes(std::vector<std::string> I) {
  GameAnnotations A;
  A.Interludes = std::move(I);
  return A;
}

// With BlackFirst the first word is Black's move, so from move 12 the line opens "12... e4" and
// White's e5 becomes 13.
GameAnnotations Starting(uint32_t FirstMove, bool BlackFirst) {
  GameAnnotations A;
  A.FirstMove = FirstMove;
  A.BlackFirst = BlackFirst;
  return A;
}

// Without an argument the interlude list stays empty, which the renderer takes as no interludes at
// all, whatever the number of moves.
GameAnnotations Unknown(std::vector<std::string> I = {}) {
  GameAnnotations A = WithInterludes(std::move(I));
  A.UnknownResult = true;
  return A;
}

// Each entry pairs a move's number in the main line, from 1, with the text written in its place:
// {3, "Z0"} turns Nf3 into Z0.
GameAnnotations Spelled(std::vector<MoveSpellingRec> S) {
  GameAnnotations A;
  A.Spellings = std::move(S);
  return A;
}

std::string Rendered(const GameAnnotations& A, std::string_view Result = "1-0",
                     const std::vector<std::string_view>& Main = Moves) {
  std::string Out;
  // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a value;
  // after a refusal the text comparison still runs.
  EXPECT_TRUE(RenderAnnotatedMoves(Main, Result, A, Out));
  return Out;
}

}  // namespace

TEST(RenderAnnotatedMoves, ModelsOverOneGame) {
  const std::string Long =
      "{A long comment that runs well past the column where the unpacker breaks its lines, "
      "so it is broken at its blanks}";
  const struct {
    const char* Name;
    GameAnnotations A;
    // Empty where UnknownResult is set: the renderer then writes "*" itself.
    std::string Result;
    // Black's move gets its own number, as in "1... e5", after a comment, variation or numeric
    // glyph, but not after a bare suffix such as "!". The "\n" that closes a line comment comes
    // out as CR LF.
    std::string Text;
  } Cases[] = {
      {"nothing", {}, "1-0", "1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 1-0\r\n"},
      {"clock on every ply",
       WithInterludes(At({{1, "{[%clk 0:01:00]}"}, {2, "{[%clk 0:02:00]}"}, {3, "{[%clk 0:03:00]}"},
                          {4, "{[%clk 0:04:00]}"}, {5, "{[%clk 0:05:00]}"}, {6, "{[%clk 0:06:00]}"}})),
       "1-0",
       "1.e4 {[%clk 0:01:00]} 1... e5 {[%clk 0:02:00]} 2.Nf3 {[%clk 0:03:00]}\r\n"
       "2... Nc6 {[%clk 0:04:00]} 3.Bb5 {[%clk 0:05:00]} 3... a6 {[%clk 0:06:00]}\r\n"
       "1-0\r\n"},
      {"game comment before move 1, comment after the last",
       WithInterludes(At({{0, "{Opening comment}"}, {6, "{final}"}})), "1-0",
       "{Opening comment} 1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 {final} 1-0\r\n"},
      {"nested variations", WithInterludes(At({{1, "(1.d4 d5 (1...Nf6 2.c4) 2.c4)"}})), "1/2-1/2",
       "1.e4 (1.d4 d5 (1...Nf6 2.c4) 2.c4) 1... e5 2.Nf3 Nc6 3.Bb5 a6 1/2-1/2\r\n"},
      {"numeric glyphs", WithInterludes(At({{3, "$1 $14"}})), "0-1",
       "1.e4 e5 2.Nf3 $1 $14 2... Nc6 3.Bb5 a6 0-1\r\n"},
      {"each suffix glued, Black unnumbered",
       WithInterludes(At({{1, "!"}, {2, "?"}, {3, "!!"}, {4, "??"}, {5, "!?"}, {6, "?!"}})), "1-0",
       "1.e4! e5? 2.Nf3!! Nc6?? 3.Bb5!? a6?! 1-0\r\n"},
      {"suffix and comment", WithInterludes(At({{1, "! {good}"}})), "1-0",
       "1.e4! {good} 1... e5 2.Nf3 Nc6 3.Bb5 a6 1-0\r\n"},
      {"line comments end their lines",
       WithInterludes(At({{2, ";a line comment\n"}, {3, "; { not a brace\n"}})), "1-0",
       "1.e4 e5 ;a line comment\r\n2.Nf3 ; { not a brace\r\n2... Nc6 3.Bb5 a6 1-0\r\n"},
      {"semicolon inside braces is text", WithInterludes(At({{1, "{a ;b} {c}"}})), "1-0",
       "1.e4 {a ;b} {c} 1... e5 2.Nf3 Nc6 3.Bb5 a6 1-0\r\n"},
      {"unknown result", Unknown(), "", "1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 *\r\n"},
      {"Black first from move 12", Starting(12, true), "1-0",
       "12... e4 13.e5 Nf3 14.Nc6 Bb5 15.a6 1-0\r\n"},
      {"White first from move 30", Starting(30, false), "1-0",
       "30.e4 e5 31.Nf3 Nc6 32.Bb5 a6 1-0\r\n"},
      {"null move spelling", Spelled({{3, "Z0"}}), "1-0", "1.e4 e5 2.Z0 Nc6 3.Bb5 a6 1-0\r\n"},
      {"long comment wrapped at its blanks", WithInterludes(At({{0, Long}})), "1-0",
       "{A long comment that runs well past the column where the unpacker breaks\r\n"
       "its lines, so it is broken at its blanks} 1.e4 e5 2.Nf3 Nc6 3.Bb5 a6\r\n1-0\r\n"},
      // The first line passes column 68 with "ends": the "%" word stays on it.
      {"a word beginning with % never starts a line",
       WithInterludes(At({{0, "{A long comment that runs well past the column where the unpacker ends %x y}"}})),
       "1-0",
       "{A long comment that runs well past the column where the unpacker ends %x\r\n"
       "y} 1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 1-0\r\n"},
      // Nor does a "[": a clock at a line's start reads as a tag to a reader of lines.
      {"a word beginning with [ never starts a line",
       WithInterludes(At({{0, "{A long comment that runs well past the column where the unpacker [%clk 0:01:00]}"}})),
       "1-0",
       "{A long comment that runs well past the column where the unpacker [%clk\r\n"
       "0:01:00]} 1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 1-0\r\n"},
      {"a word beginning with % after a line comment", WithInterludes(At({{1, ";note\n %x"}})), "1-0",
       "1.e4 ;note\r\n %x 1... e5 2.Nf3 Nc6 3.Bb5 a6 1-0\r\n"},
      {"line comment last", Unknown(At({{6, ";end\n"}})), "",
       "1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 ;end\r\n*\r\n"},
  };
  for (const auto& C : Cases) EXPECT_EQ(Rendered(C.A, C.Result), C.Text) << C.Name;
}

// With no moves there is still one gap, so a single interlude fits and precedes the result. With
// neither a result nor UnknownResult the text is empty, without even a line end, and the call
// still succeeds.
TEST(RenderAnnotatedMoves, GamesWithoutMoves) {
  EXPECT_EQ(Rendered({}, "1-0", {}), "1-0\r\n");
  EXPECT_EQ(Rendered(Unknown(), "", {}), "*\r\n");
  EXPECT_EQ(Rendered(Unknown({"{forfeit}"}), "", {}), "{forfeit} *\r\n");
  EXPECT_EQ(Rendered(Starting(7, false), "", {}), "");
}

// Six moves need exactly seven interludes, so eight and six are both refused. Spellings must name
// moves 1 to 6 in rising order, which rules out 7, 0 and 3 before 2. UnknownResult can't stand
// beside "1-0".
TEST(RenderAnnotatedMoves, ModelsThatDoNotFitTheMoves) {
  const struct {
    const char* Name;
    GameAnnotations A;
    std::string Result;
  } Cases[] = {
      {"one interlude too many", WithInterludes(std::vector<std::string>(Moves.size() + 2)), "1-0"},
      {"one interlude too few", WithInterludes(std::vector<std::string>(Moves.size())), "1-0"},
      {"spelling past the moves", Spelled({{7, "Z0"}}), "1-0"},
      {"spelling of no move", Spelled({{0, "Z0"}}), "1-0"},
      {"spellings out of order", Spelled({{3, "Z0"}, {2, "Z0"}}), "1-0"},
      {"an unknown result besides a result", Unknown(), "1-0"},
  };
  for (const auto& C : Cases) {
    std::string Out;
    // Only the refusal is tested; what Out holds afterwards is left open.
    EXPECT_FALSE(RenderAnnotatedMoves(Moves, C.Result, C.A, Out)) << C.Name;
  }
}
