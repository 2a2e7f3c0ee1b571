// The eight-byte test for plain input against the pair-at-a-time form it stands for.
#include "packer/plain_pgn.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

TEST(PlainPgn, MatchesTheBytewiseTestOnChosenTexts) {
  const std::string Long(40, 'a');
  const struct {
    std::string Text;
    bool Plain;
  } Cases[] = {
      {"", true},
      {"a", true},
      {"\t", false},
      {"1. e4 e5 2. Nf3 1-0\r\n", true},
      {"1. e4  e5", false},
      {"1... e5", false},
      {"[Event \"a\tb\"]", false},
      {"a.b.c d e", true},
      // Every place across an eight-byte block and at both ends.
      {Long + "  ", false},
      {"  " + Long, false},
      {Long.substr(0, 7) + "  " + Long, false},
      {Long.substr(0, 8) + ".." + Long, false},
      {Long.substr(0, 15) + "\t", false},
      {Long.substr(0, 16) + "\t", false},
      {Long + " " + Long + ". ." + Long, true},
      {std::string(9000, 'x') + "..", false},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(PlainPgnByBytes(C.Text), C.Plain) << C.Text;
    EXPECT_EQ(PlainPgn(C.Text), C.Plain) << C.Text;
  }
}

TEST(PlainPgn, MatchesTheBytewiseTestOnRandomTexts) {
  std::mt19937 Rng(12);
  const char Alphabet[] = {'a', ' ', '.', '\t', '\n', '1', char(0xA0)};
  for (int Round = 0; Round < 20000; ++Round) {
    std::string Text(Rng() % 40, 'e');
    // Mostly plain text, with few of the bytes that rule it out.
    for (char& C : Text) {
      if (Rng() % 6 == 0) C = Alphabet[Rng() % sizeof Alphabet];
    }
    ASSERT_EQ(PlainPgn(Text), PlainPgnByBytes(Text)) << Text;
  }
}

}  // namespace
