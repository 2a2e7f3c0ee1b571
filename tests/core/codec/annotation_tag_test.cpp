/*
 * Checks that annotations survive being written as extra tag lines and read back, and that the
 * reader copes with damaged data. A model goes through AnnotationTagLines, CheckedData tests the
 * form of each line and joins the values, and ReadAnnotations must rebuild an equal model from the
 * joined text. RoundTrip bundles these steps, while Game, WithInterludes and Clk build the models.
 * Other tests pin one exact output, bound the size, feed cut, altered and random data, and check
 * the clock and evaluation parsers on their own. Random input comes from fixed seeds, so a failure
 * repeats.
 */
#include "core/codec/annotation_tag.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/codec/annotation_values.h"

namespace {

// The values of the lines joined, after checking each line as a reader of the format sees it.
std::string CheckedData(const std::vector<std::string>& Lines) {
  // The five characters here and the closing two leave at most 248 of a line's 255 bytes for the
  // value.
  const std::string Head = "[Vz \"";
  std::string Data;
  for (const std::string& L : Lines) {
    EXPECT_LE(L.size(), 255u);
    EXPECT_EQ(L.substr(0, Head.size()), Head);
    EXPECT_EQ(L.substr(L.size() - 2), "\"]");
    const std::string Value = L.substr(Head.size(), L.size() - Head.size() - 2);
    EXPECT_FALSE(Value.empty());
    // Bytes above 127 fail whether char is signed or not: they are negative in the first case and
    // not below 127 in the second.
    for (const char C : Value) {
      EXPECT_TRUE(C > 32 && C < 127 && C != '"' && C != '\\' && C != '[' && C != ']')
          << "byte " << int(C) << " in " << L;
    }
    Data += Value;
  }
  return Data;
}

// Writes A, checks its lines, reads it back; returns the joined values.
std::string RoundTrip(const GameAnnotations& A, const std::string& Name) {
  // The reader gets one joined string, so where the writer cut the lines must not matter to it.
  const std::string Data = CheckedData(AnnotationTagLines(A));
  GameAnnotations Back;
  EXPECT_TRUE(ReadAnnotations(Data, Back)) << Name << ": " << Data;
  EXPECT_TRUE((A == Back)) << Name << ": " << Data;
  return Data;
}

GameAnnotations WithInterludes(std::vector<std::string> I) {
  GameAnnotations A;
  A.Interludes = std::move(I);
  return A;
}

// Interludes 0..Plies of one comment shape per move, Shape(K) giving the text after move K.
template <typename F>
GameAnnotations Game(size_t Plies, F Shape) {
  GameAnnotations A;
  // One entry more than there are plies: entry 0 is what stands before the first move, and it
  // stays empty here.
  A.Interludes.assign(Plies + 1, "");
  for (size_t K = 1; K <= Plies; ++K) A.Interludes[K] = Shape(K);
  return A;
}

// Tenths counts tenths of a second: 1800 is 0:03:00 and 1799 is 0:02:59.9. Callers that pass Whole
// give a multiple of ten, as that form has no place for a fraction.
std::string Clk(int64_t Tenths, bool Whole = false) {
  return "[%clk " + RenderClock(Tenths, Whole) + "]";
}

// The two halves belong together: a default model writes nothing, so empty data must read back as
// the default model.
TEST(AnnotationTag, NothingToCarryWritesNoLine) {
  EXPECT_TRUE(AnnotationTagLines(GameAnnotations{}).empty());
  GameAnnotations A;
  EXPECT_TRUE(ReadAnnotations("", A));
  EXPECT_TRUE((A == GameAnnotations{}));
}

TEST(AnnotationTag, RoundTripsEveryKindOfContent) {
  std::vector<std::pair<std::string, GameAnnotations>> Cases;
  auto Add = [&](std::string Name, GameAnnotations A) { Cases.emplace_back(std::move(Name), std::move(A)); };

  // Clocks as the servers write them, both sides running down with an increment.
  Add("chess.com clocks", Game(40, [](size_t K) {
        // Ply 1 gives 1800 - 0 - 5 + 30 = 1825 and ply 3 gives 1800 - 37 - 5 + 0 = 1758, so the
        // steps are uneven and some go up.
        const int64_t T = 1800 - int64_t(K / 2) * 37 - (K % 2) * 5 + int64_t(K % 3) * 30;
        return "{" + Clk(T) + "}";
      }));
  Add("lichess clock and eval", Game(30, [](size_t K) {
        // The evaluation climbs from -93 hundredths at ply 1 to 110 at ply 30 and so changes sign
        // on the way; the clock stays a multiple of ten for the whole-second form.
        return "{ [%eval " + RenderEval({false, int64_t(K * 7) - 100}, {}) + "] " +
               Clk(int64_t(3000 - K * 40), true) + " }";
      }));
  Add("hours and clocks going up", Game(8, [](size_t K) {
        // Ply 1 is 78990 tenths, or 2:11:39, and each ply adds 100 seconds, so every difference is
        // a rise.
        return "{" + Clk(int64_t(2 * 36000 + 5990 + K * 1000)) + "}";
      }));
  Add("clock over 10 hours", WithInterludes({"", "{[%clk 10:00:00]}", "{[%clk 123:59:59.9]}"}));
  // Texts with equal numbers must stay apart: 0.0 and -0.0 are both zero, and 0.20 has the value
  // of 0.2. Carrying the number alone would lose the spelling.
  Add("evals, mates, negative zero, plus", WithInterludes({
      "", "{ [%eval 0.17] }", "{ [%eval -0.3] }", "{ [%eval #-3] }", "{ [%eval #4] }",
      "{ [%eval 0.0] }", "{ [%eval -0.0] }", "{ [%eval +0.3] }", "{ [%eval 0.20] }",
      "{ [%eval 99.99] }", "{ [%eval -327.65] }", "{ [%eval #0] }", "{ [%eval #-0] }"}));
  // The form's first flag asks for a plus sign and its second for two decimals, as the ParseEval
  // cases further down show.
  Add("two-decimal evals with plus", Game(6, [](size_t K) {
        return "{ [%eval " + RenderEval({false, int64_t(K * 10)}, {true, true}) + "] }";
      }));
  // ParseClock refuses spellings such as 00:03:00, because its value, 1800 tenths, would come back
  // as 0:03:00. Such a comment has to travel as plain text to return unchanged.
  Add("clock texts that stay text", WithInterludes({
      "", "{[%clk 00:03:00]}", "{[%clk 0:03:00.0]}", "{[%clk 0:3:00]}", "{[%clk 0:60:00]}",
      "{[%clk 0:02:59.95]}", "{[%clk ]}", "{[%clk 0:02:59", "[%clk 0:01:00]]", "{[%emt 0:00:03]}",
      "{[%emt 0:00:01.5]} {[%clk 0:00:59]}"}));
  // Plies 1 to 7 have a clock, 8 to 13 an evaluation and a clock, and from 14 on text on odd plies
  // alternates with a clock on even ones. The clock loses one second a ply throughout.
  Add("template changes mid-game", Game(20, [](size_t K) {
        if (K < 8) return "{" + Clk(int64_t(1800 - K * 10)) + "}";
        if (K < 14) return "{ [%eval 0.5] " + Clk(int64_t(1800 - K * 10)) + " }";
        return K % 2 ? std::string("{ Black is lost }") : "{" + Clk(int64_t(1800 - K * 10)) + "}";
      }));
  // The length 13 takes in the literal's closing zero after its 12 characters, so a zero byte is
  // carried too. The last entry looks like the format's own placeholders and escapes and must
  // still come back as text.
  Add("non-ASCII and line ends", WithInterludes({
      "{ Eröffnung: \xE2\x80\x9C" "Spanisch\xE2\x80\x9D }", "; a comment to the end\n",
      "{ tab\there } $1 (12... Nf6 $2 (12... g6)) !?", std::string("{\x01\x7F\xFF~_'\"\\[]}", 13),
      "", "~c~e~t ~5B"}));
  // This exceeds one line many times over, and bytes outside ASCII grow when escaped: the worked
  // example writes 0xC3 as ~C3, three characters for one byte.
  Add("long text over several lines", WithInterludes({std::string(700, 'x') + " " +
                                                      std::string(300, '\xC3')}));
  // Entries 57 and 58 are equal neighbours, and the 49 empty entries after 150 must come back as
  // well, since the number of interludes is part of the model.
  Add("runs of empty interludes", [] {
        GameAnnotations A;
        A.Interludes.assign(200, "");
        A.Interludes[0] = "{ start }";
        A.Interludes[57] = "$1";
        A.Interludes[58] = "$1";
        A.Interludes[150] = "(1. d4)";
        return A;
      }());
  Add("all interludes empty but one at the end", [] {
        GameAnnotations A;
        A.Interludes.assign(300, "");
        A.Interludes[299] = "{ resigns }";
        return A;
      }());
  Add("black first from a later move", [] {
        GameAnnotations A = Game(9, [](size_t K) { return "{" + Clk(int64_t(600 - K * 3)) + "}"; });
        A.FirstMove = 23;
        A.BlackFirst = true;
        return A;
      }());
  Add("first move 0", [] {
        GameAnnotations A;
        A.FirstMove = 0;
        return A;
      }());
  Add("unknown result alone", [] {
        GameAnnotations A;
        A.UnknownResult = true;
        return A;
      }());
  // Indexes and plies ascend with gaps, up to a tag index of 300 whose text is empty. The quote
  // and backslash may not stand in a value as they are, so they need escaping.
  Add("exact tags and spellings", [] {
        GameAnnotations A;
        A.ExactTags = {{0, "M\xC3\xBCller"}, {1, "a  b"}, {7, "x\\\"y\t"}, {300, ""}};
        A.Spellings = {{1, "Z0"}, {2, "Z0"}, {77, "--"}};
        return A;
      }());
  for (const auto& [Name, A] : Cases) RoundTrip(A, Name);
}

TEST(AnnotationTag, LargeFirstMoveRoundTrips) {
  GameAnnotations A;
  // Above the largest signed 32-bit number, 2147483647, but within the unsigned range, so a signed
  // step on the way would spoil it.
  A.FirstMove = 4000000000u;
  A.UnknownResult = true;
  RoundTrip(A, "large first move");
}

// The worked example of docs/formats.md, byte for byte.
TEST(AnnotationTag, WorkedExampleOfTheFormatDescription) {
  // In the expected line, T4 opens the exact text of tag 4 and the quote mark after Hans ends it.
  // Blanks become underscores and brackets ~5B and ~5D, while ~e and ~c hold the places of the
  // evaluation and the clock.
  GameAnnotations A;
  A.ExactTags = {{4, "M\xC3\xBCller, Hans"}};
  A.Interludes = {"",
                  "{ [%eval 0.17] [%clk 0:03:00] }",
                  "{ [%eval 0.2] [%clk 0:03:00] }",
                  "{ [%eval 0.0] [%clk 0:02:58] }",
                  "{ [%eval 0.13] [%clk 0:02:57] }",
                  "{ [%eval 0.05] [%clk 0:02:55] }",
                  "?? { [%eval #1] [%clk 0:02:51] } { Black missed the mate. }",
                  "{ [%clk 0:02:54] }",
                  ""};
  const std::vector<std::string> Lines = AnnotationTagLines(A);
  ASSERT_EQ(Lines.size(), 1u);
  // A round trip would still pass if writer and reader changed together; the fixed text catches a
  // change that data already written would not survive.
  EXPECT_EQ(Lines[0],
            "[Vz \"T4M~C3~BCller,_Hans'C|9/0&3*0X7c0@03Q05u5!??_{_~5B%eval_~e~5D_~5B%clk_~c~5D_}_"
            "{_Black_missed_the_mate._}'5b&11\"]");
  RoundTrip(A, "worked example");
}

TEST(AnnotationTag, ClockCommentsCostAFewBytesAPly) {
  // Blitz: both clocks run down by 0.5 to 4.4 seconds a move, a game of 80 plies.
  std::mt19937 Rng(11);
  // Each side makes 40 moves of at most 44 tenths, 1760 in all, so a clock that starts at 1800
  // cannot fall below zero.
  int64_t Clock[2] = {1800, 1800};
  const GameAnnotations A = Game(80, [&](size_t K) {
    Clock[K % 2] -= 5 + int64_t(Rng() % 40);
    return "{" + Clk(Clock[K % 2]) + "}";
  });
  const std::string Data = RoundTrip(A, "blitz");
  // The bound is 190 characters for the game. A comment such as {[%clk 0:02:59.9]} takes 18 by
  // itself, about 1440 for 80 plies.
  EXPECT_LE(Data.size(), 30 + 2 * 80u) << Data;
}

TEST(AnnotationTag, DamagedDataIsRefusedOrReadAsAValidModel) {
  // Mixes plain text, evaluations, mates and clocks so that damage can hit many kinds of content.
  // Ply 11, for one, is a mate with the value 143 - 300 = -157.
  GameAnnotations A = Game(60, [](size_t K) {
    if (K % 7 == 0) return std::string("{ note } $2 (3. Nf3 {[%clk 0:01:00]})");
    return "{ [%eval " + RenderEval({K % 11 == 0, int64_t(K * 13) - 300}, {}) + "] " +
           Clk(int64_t(1800 - K * 11)) + " }";
  });
  A.FirstMove = 5;
  A.ExactTags = {{2, "\xC3\xA9t\xC3\xA9"}};
  A.Spellings = {{9, "Z0"}};
  const std::string Data = RoundTrip(A, "damage base");
  // Refusal is a valid outcome, so nothing is expected then. Accepted data is compared as a model
  // and not as text, since the writer need not spell it as the damaged input did.
  auto Read = [](std::string_view D) {
    GameAnnotations Out;
    if (!ReadAnnotations(D, Out)) return;
    // Whatever is taken is a model the writer can carry.
    const std::string Again = CheckedData(AnnotationTagLines(Out));
    GameAnnotations Back;
    EXPECT_TRUE(ReadAnnotations(Again, Back));
    EXPECT_TRUE((Out == Back)) << D;
  };
  // Tries each proper prefix, from the empty string to the data short of its last byte.
  for (size_t N = 0; N < Data.size(); ++N) Read(std::string_view(Data).substr(0, N));
  std::mt19937 Rng(4);
  for (int I = 0; I < 3000; ++I) {
    std::string D = Data;
    // Changes one to three places to characters 33 to 126, among them the quote, backslash and
    // brackets that the writer may not emit. A place may be hit twice or get its old character.
    for (int F = 0; F < 1 + I % 3; ++F) D[Rng() % D.size()] = char(33 + Rng() % 94);
    Read(D);
  }
  for (int I = 0; I < 3000; ++I) {
    std::string D(Rng() % 40, ' ');
    for (char& C : D) C = char(Rng() % 256);
    // The bar that opens the interludes in the worked example lets every other round get past the
    // first byte into that part of the reader.
    if (I % 2) D.insert(0, "|");
    Read(D);
  }
}

TEST(AnnotationTag, HostileCountsAreRefused) {
  // The one accepted entry uses the same template definition as the refused entry before it, so
  // the table also fails for a reader that refuses everything.
  const struct {
    const char* Data;
    bool Ok;
  } Cases[] = {
      {"|~~~~~~~~0", false},     // more interludes than any game holds
      {"|~~~~~~~~~0", false},    // a number of ten digits
      {"|~~~0/~~~0", false},     // a skip past the last interlude
      {"|3!_~c'~~~~~~~~0", false},  // a clock beyond the largest
      {"|3!_~e'~~~~~~~~0", false},  // an evaluation beyond the largest
      {"|3!_~t'~~~~~~~~0", false},  // a move time beyond the largest
      {"|3!x'&1", false},           // a template never defined
      {"|31", false},               // values before any template
      {"|3!x'1", false},            // values for a template with none
      {"|3!x'==", true},
      {"T~~~~0x'", false},          // an index beyond the largest
      {"T0~c'", false},             // a value in a tag's text
      {"T0~4'", false},             // a cut escape
      {"T0~4g'", false},
      {"T0x", false},               // text without its end
      {"S~~~~~~~0", false},         // a first move beyond 32 bits
      {"|0", false},
      {"X", false},
  };
  for (const auto& C : Cases) {
    GameAnnotations A;
    EXPECT_EQ(ReadAnnotations(C.Data, A), C.Ok) << C.Data;
  }
}

TEST(AnnotationTag, RandomModelsRoundTrip) {
  std::mt19937 Rng(20240611);
  auto Pick = [&](size_t N) { return size_t(Rng() % N); };
  auto RandomText = [&](size_t MaxLen) {
    std::string T(Pick(MaxLen + 1), ' ');
    // About three in four characters are drawn from printable ASCII, 32 to 126, and the rest from
    // all 256 byte values, zero included.
    for (char& C : T) C = Pick(4) ? char(32 + Pick(95)) : char(Pick(256));
    return T;
  };
  for (int Round = 0; Round < 400; ++Round) {
    GameAnnotations A;
    if (Pick(3) == 0) A.FirstMove = uint32_t(Pick(300));
    A.BlackFirst = Pick(4) == 0;
    A.UnknownResult = Pick(4) == 0;
    // Each index is at least one more than the last, so the list is strictly ascending without
    // duplicates. After index 3 the next lies between 4 and 8.
    for (uint32_t I = 0, N = uint32_t(Pick(4)); I < N; ++I)
      A.ExactTags.push_back({uint32_t((A.ExactTags.empty() ? 0 : A.ExactTags.back().Index + 1) + Pick(5)),
                             RandomText(20)});
    // Plies ascend in the same way, but the first is at least 1.
    for (uint32_t I = 0, N = uint32_t(Pick(3)); I < N; ++I)
      A.Spellings.push_back({uint32_t((A.Spellings.empty() ? 1 : A.Spellings.back().Ply + 1) + Pick(9)),
                             Pick(2) ? "Z0" : RandomText(5)});
    if (Pick(5)) {
      const bool Whole = Pick(2);
      const EvalForm Form{Pick(4) == 0, Pick(4) == 0};
      int64_t Clock[2] = {int64_t(Pick(200000)), int64_t(Pick(200000))};
      int64_t Eval = 0;
      A.Interludes.assign(1 + Pick(150), "");
      for (std::string& I : A.Interludes) {
        switch (Pick(6)) {
          case 0: break;
          case 1: I = RandomText(30); break;
          default: {
            const int Side = int(Pick(2));
            // A step lies between -1200 and +799 tenths, so clocks mostly fall but can rise. The
            // floor of zero is needed because a clock text has no negative form.
            Clock[Side] = std::max<int64_t>(0, Clock[Side] + int64_t(Pick(2000)) - 1200);
            if (Whole) Clock[Side] -= Clock[Side] % 10;
            Eval += int64_t(Pick(400)) - 200;
            // The mate flag and the small value are drawn separately, so large mate counts and
            // small ordinary evaluations occur as well.
            const EvalValue E{Pick(10) == 0, Pick(10) == 0 ? int64_t(Pick(40)) - 20 : Eval};
            const std::string C = Clk(Clock[Side], Whole && Pick(8));
            // About one evaluation in eight leaves the game's own form for the plain one, which
            // mixes spellings within a game.
            const std::string V = "[%eval " + RenderEval(E, Pick(8) ? Form : EvalForm{}) + "]";
            switch (Pick(4)) {
              case 0: I = "{" + C + "}"; break;
              case 1: I = "{ " + V + " " + C + " }"; break;
              case 2: I = "{ " + V + " }"; break;
              default: I = RandomText(3) + " {" + C + "} " + RandomText(3); break;
            }
          }
        }
      }
    }
    RoundTrip(A, "random model " + std::to_string(Round));
  }
}

TEST(AnnotationValues, ClockAndEvalTextsComeBackExactly) {
  // A value has one accepted text in a given form, which is what lets a number stand for its text.
  // 0:02:59.9 is 179.9 seconds, so 1799; 99999:59:59.9 is the largest clock and one tenth more is
  // refused.
  const struct {
    const char* Text;
    bool Whole;
    bool Ok;
    int64_t Tenths;
  } Clocks[] = {
      {"0:03:00", false, true, 1800},   {"0:02:59.9", false, true, 1799},
      {"0:03:00", true, true, 1800},    {"0:02:59.9", true, false, 0},
      {"12:00:01", false, true, 432010}, {"99999:59:59.9", false, true, MaxClockTenths},
      {"00:03:00", false, false, 0},    {"0:03:00.0", false, false, 0},
      {"0:3:00", false, false, 0},      {"0:60:00", false, false, 0},
      {"0:00:60", false, false, 0},     {"100000:00:00", false, false, 0},
      {"0:03:00.", false, false, 0},    {"-0:03:00", false, false, 0},
  };
  for (const auto& C : Clocks) {
    // No case expects -1, so a parser that reports success without storing a value is caught.
    int64_t T = -1;
    EXPECT_EQ(ParseClock(C.Text, C.Whole, T), C.Ok) << C.Text;
    if (C.Ok) {
      EXPECT_EQ(T, C.Tenths) << C.Text;
    }
  }
  // Ordinary evaluations are held in hundredths, so 0.2 is 20 and -1.5 is -150, while a mate keeps
  // its count as written. A flag in the form is a demand: with plus set, 0.3 without a sign is
  // refused.
  const struct {
    const char* Text;
    EvalForm Form;
    bool Ok;
    EvalValue Value;
  } Evals[] = {
      {"0.17", {}, true, {false, 17}},        {"0.2", {}, true, {false, 20}},
      {"-1.5", {}, true, {false, -150}},      {"0.0", {}, true, {false, 0}},
      {"#-3", {}, true, {true, -3}},          {"#12", {}, true, {true, 12}},
      {"0.20", {}, false, {}},                {"0.20", {false, true}, true, {false, 20}},
      {"+0.3", {}, false, {}},                {"+0.3", {true, false}, true, {false, 30}},
      {"0.3", {true, false}, false, {}},      {"-0.0", {}, false, {}},
      {"#-0", {}, false, {}},                 {"#+3", {}, false, {}},
      {"1", {}, false, {}},                   {"01.5", {}, false, {}},
      {"999999.99", {}, true, {false, MaxEvalHundredths}}, {"1000000.0", {}, false, {}},
  };
  for (const auto& E : Evals) {
    EvalValue V;
    EXPECT_EQ(ParseEval(E.Text, E.Form, V), E.Ok) << E.Text;
    if (E.Ok) {
      EXPECT_TRUE(V.Mate == E.Value.Mate && V.Value == E.Value.Value) << E.Text;
    }
  }
}

}  // namespace
