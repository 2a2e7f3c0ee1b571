/*
 * Checks how a condition written as text, such as ECO=B9*, is parsed and then tried against a
 * game's tag pairs. Meets does both steps for one condition and one tag section, and two tables
 * run through it: one for the operators, one for dates with unknown parts. The other tests call
 * the parsers directly, for a player's name, for a filter of several conditions and for text that
 * is refused. A parser returns an empty string when it could read the text, else the words that
 * say why not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/codec/tag_pairs.h"
#include "core/query/query_condition.h"

namespace {

bool Meets(const char* Condition, const std::string& Tags) {
  QueryCondition C;
  // EXPECT, since gtest's ASSERT needs a function returning void: a failed parse fails the test,
  // but C is still matched below.
  EXPECT_EQ(ParseQueryCondition(Condition, C), "") << Condition;
  return MeetsCondition(C, FindTagPairs(Tags));
}

TEST(QueryCondition, EachOperatorOverTagPairs) {
  // The Annotator value stands in the tag section as say \"hi\" \\o/ and reads as say "hi" \o/. No
  // Opening or Elo tag is here, so the rows naming them try an absent tag.
  const std::string Game =
      "[Event \"Titled Arena\"]\r\n[Site \"Oslo\"]\r\n[Date \"2024.01.15\"]\r\n"
      "[White \"Carlsen, Magnus\"]\r\n[Black \"Nakamura, Hikaru\"]\r\n[WhiteElo \"2830\"]\r\n"
      "[BlackElo \"\"]\r\n[ECO \"B90\"]\r\n[Annotator \"say \\\"hi\\\" \\\\o/\"]\r\n"
      "[Round \"-\"]\r\n[Vz \"L7\"]\r\n";
  // A date is compared only over the parts the bound gives: 2024.01.15 against 2024.01 is a tie,
  // so <= holds while < and > do not.
  const struct {
    const char* Condition;
    bool Meets;
  } Cases[] = {
      {"Event=Titled Arena", true},
      {"Event=Titled", false},           // equality is whole
      {"Event=titled arena", false},     // and exact in case
      {"Event=Titled*", true},           // a trailing * is a prefix
      {"Event=*", true},                 // any value of a tag that is there
      {"Event!=Titled Arena", false},
      {"Event!=Blitz*", true},
      {"Opening!=x", false},             // a tag not there meets nothing
      {"Event~led Ar", true},
      {"Event~arena", false},
      {"Site~", true},
      {"White=Carlsen,*", true},
      {"White=Carlsen, Magnus", true},
      {"ECO=B9*", true},
      {"ECO=B9", false},
      {"ECO=B*x", false},                // a * before the end is a character
      {"WhiteElo>=2830", true},
      {"WhiteElo>2830", false},
      {"WhiteElo<2831", true},
      {"WhiteElo<=2829.5", false},
      {"WhiteElo>=-1", true},
      {"BlackElo>=0", false},            // an empty value is no number
      {"BlackElo<9999", false},
      {"Round>=0", false},               // nor is "-"
      {"Elo>=0", false},
      {"Annotator=say \"hi\" \\o/", true},  // values are compared with their escapes read
      {"Vz=L7", false},                  // the packed format's extra tags are not the game's
      {"Date>=2024.01", true},
      {"Date>=2024.01.16", false},
      {"Date<2024.02", true},
      {"Date<2024.01", false},           // a shorter bound compares as its prefix
      {"Date<=2024.01", true},
      {"Date>2024.01", false},
      {"Date>2023", true},
      {"Date<2024.1.16", true},          // parts compare as numbers
      {"Date=2024.01*", true},
      {"Date~.01.", true},
  };
  for (const auto& C : Cases) EXPECT_EQ(Meets(C.Condition, Game), C.Meets) << C.Condition;
}

TEST(QueryCondition, DatesWithUnknownParts) {
  const struct {
    const char* Condition;
    const char* Date;
    bool Meets;
  } Cases[] = {
      {"Date>=2024.01", "2024.??.??", false},  // not known to be on or after January
      {"Date>=2023.06", "2024.??.??", true},   // decided by the year
      {"Date<2024", "2023.??.??", true},
      {"Date>=2024", "????.??.??", false},
      {"Date>=2024.01.01", "2024.01", false},  // a value shorter than the bound is not known
      {"Date>=2024", "2024", true},
      {"Date>=2024", "soon", false},
      {"EventDate<2000", "1999.12.31", true},  // any tag named ...Date is a date
  };
  // Both tags get the same date, so the EventDate row has a tag to find.
  for (const auto& C : Cases)
    EXPECT_EQ(Meets(C.Condition, std::string("[Date \"") + C.Date + "\"][EventDate \"" + C.Date +
                                     "\"]"),
              C.Meets)
        << C.Condition << " " << C.Date;
}

TEST(QueryCondition, PlayerIsWhiteOrBlack) {
  const std::string Game = "[White \"Carlsen, Magnus\"][Black \"Nakamura, Hikaru\"]";
  // The name is matched as a tag value is, whole or as a prefix from its start, so Hikaru* misses
  // "Nakamura, Hikaru".
  const struct {
    const char* Name;
    bool Meets;
  } Cases[] = {{"Carlsen, Magnus", true}, {"Nakamura*", true}, {"Carlsen", false},
               {"Hikaru*", false}};
  for (const auto& C : Cases) {
    QueryCondition Q;
    ASSERT_EQ(ParsePlayerCondition(C.Name, Q), "");
    EXPECT_EQ(MeetsCondition(Q, FindTagPairs(Game)), C.Meets) << C.Name;
  }
  QueryCondition Q;
  EXPECT_EQ(ParsePlayerCondition("", Q), "a player's name is needed");
}

TEST(QueryCondition, EveryConditionOfAFilterHolds) {
  QueryFilter F;
  for (const char* Text : {"ECO=B9*", "WhiteElo>=2500"}) {
    QueryCondition C;
    // ASSERT stops here, so that no unread condition gets into the filter.
    ASSERT_EQ(ParseQueryCondition(Text, C), "");
    F.All.push_back(C);
  }
  EXPECT_TRUE(MeetsFilter(F, FindTagPairs("[ECO \"B92\"][WhiteElo \"2600\"]")));
  EXPECT_FALSE(MeetsFilter(F, FindTagPairs("[ECO \"B92\"][WhiteElo \"2400\"]")));
  EXPECT_FALSE(MeetsFilter(F, FindTagPairs("[ECO \"C92\"][WhiteElo \"2600\"]")));
  // With no condition to fail, an empty filter takes even a game without tags.
  EXPECT_TRUE(MeetsFilter(QueryFilter{}, {}));
}

TEST(QueryCondition, WhatCannotBeRead) {
  // White:x has no operator either, yet is told of its name: a bad character in the name is
  // reported first. Unknown parts, fine in a game's date, are refused in a bound.
  const struct {
    const char* Text;
    const char* Words;
  } Cases[] = {
      {"", "no tag name before the operator"},
      {"=x", "no tag name before the operator"},
      {"~x", "no tag name before the operator"},
      {"WhiteElo", "no operator (=, !=, ~, <, <=, >, >=) after the tag name"},
      {"White Elo=2", "a tag name is letters, digits and _"},
      {"White:x", "a tag name is letters, digits and _"},
      {"\xc3\xa9=x", "a tag name is letters, digits and _"},
      {"WhiteElo>=", "<, <=, > and >= compare with a number"},
      {"WhiteElo<2500x", "<, <=, > and >= compare with a number"},
      {"WhiteElo>=0x10", "<, <=, > and >= compare with a number"},
      {"WhiteElo>=inf", "<, <=, > and >= compare with a number"},
      {"WhiteElo>=+-1", "<, <=, > and >= compare with a number"},
      {"Date>=2024.", "a date tag is compared with a date (2024, 2024.01, 2024.01.31)"},
      {"Date<2024.01.01.01", "a date tag is compared with a date (2024, 2024.01, 2024.01.31)"},
      {"Date<2024.??", "a date tag is compared with a date (2024, 2024.01, 2024.01.31)"},
  };
  for (const auto& C : Cases) {
    QueryCondition Q;
    EXPECT_EQ(ParseQueryCondition(C.Text, Q), C.Words) << C.Text;
  }
}

}  // namespace
