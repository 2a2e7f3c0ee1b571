// The one-pass decoding of regular tag lines against the two steps it stands for: the same
// text byte for byte whenever it takes a line, and every other line left to the two steps.
#include "core/codec/decode_regular_tag_section.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "support/in_process.h"
#include "unpack_fixture.h"

namespace {

struct OneGameWork {
  DecodeFixtureRec Work;
  RegularDecodeRec Regular;
  OneGameWork() {
    PrepareWork(Work);
    PrepareRegularDecoding(Work.Tables, Regular);
  }
};

// Whether the one pass took the line, after checking that it gave what the two steps give;
// a line on which the two steps end the run must be left to them.
bool ExpectSameAsTwoSteps(const std::string& TagLine) {
  OneGameWork A, B;
  const int GA = AddGame(A.Work, TagLine, "");
  const int GB = AddGame(B.Work, TagLine, "");
  std::string TwoSteps;
  const InProcessRun Run = RunInProcess("\n", [&] { TwoSteps = TagSectionOf(A.Work, GA); });
  const uint32_t Len = DecodeRegularTagSection(B.Work.Buf, TagLineOf(B.Work, GB), B.Regular);
  const bool Taken = Len != 0;
  if (Run.Ended) {
    EXPECT_FALSE(Taken) << TagLine;
  } else if (Taken) {
    EXPECT_EQ(std::string(B.Work.Buf.OutBuf.get(), Len), TwoSteps) << TagLine;
    // The same text into a buffer of just the room the line asks for: no store of fixed size
    // reaches past it (the sanitizer build watches the heap block's end).
    // Again from a padded line, whose slack holds bytes that would decode.
    const size_t Room = RegularTagSectionRoom(TagLine.size());
    const std::string Padded = PaddedLine(TagLine);
    for (const auto& [Line, Tail] : {std::pair{TagLine.c_str(), LineTail::Bare},
                                     std::pair{Padded.c_str(), LineTail::Padded}}) {
      const auto Tight = std::make_unique<char[]>(Room);
      const uint32_t TightLen = DecodeRegularTagSection(Line, TagLine.size(), B.Regular, Tight.get(),
                                                        Room, nullptr, Tail);
      EXPECT_EQ(std::string(Tight.get(), TightLen), TwoSteps) << TagLine;
    }
  }
  return Taken;
}

TEST(DecodeRegularTagSection, RegularLinesComeOutAsFromTheTwoSteps) {
  const char* Sections[] = {
      "[Event \"Moscow\"] [Site \"London\"] [Result \"1-0\"]",
      "[Event \"Wijk aan Zee\"] [Date \"1985.??.??\"] [Round \"?\"] [White \"Carlsen,Magnus\"]",
      "[Event \"x\"]",
      "[Event \"x\"] 1. e4 e5 [Site \"y\"]",  // words between the tags
      "[a] [b] [] [c]] [[d",
      "a] [ b] [[ ]] [ c",
      "[ab] [cd]",  // 10 characters but for the line end between the two
  };
  for (const char* S : Sections) EXPECT_TRUE(ExpectSameAsTwoSteps(PackedTags(S))) << S;
  // A line of up to 255 characters stays whole; a longer one goes the long way.
  for (size_t Len : {200, 253, 254, 255, 256, 300}) {
    const std::string Value(Len - 10, 'v');
    // The long line first, and last.
    for (const std::string& S : {"[Event \"" + Value + "\"] [Site \"y\"]",
                                 "[Site \"y\"] [Event \"" + Value + "\"]"}) {
      const bool Taken = ExpectSameAsTwoSteps(PackedTags(S));
      if (Len <= 255) {
        EXPECT_TRUE(Taken) << Len << S;
      }
    }
  }
}

TEST(DecodeRegularTagSection, OtherLinesAreLeftToTheTwoSteps) {
  const std::string Lines[] = {
      "",                                   // an empty section
      PackedTags("[Round"),                 // shorter than 10 characters
      PackedTags("[a] [bc]"),               // 9, besides the line end between the two
      PackedTags("[Event \"x\"]") + "ab",   // a literal word without its space
      PackedTags("[Event") + " " + PackedTags("\"x\"]"),  // a space of its own
      std::string("\x01", 1),               // a page byte at the end
  };
  for (const std::string& L : Lines) EXPECT_FALSE(ExpectSameAsTwoSteps(L));
}

TEST(DecodeRegularTagSection, RandomLinesComeOutAsFromTheTwoSteps) {
  // Codes of every page, filler rows among them, literal words and bytes, brackets anywhere.
  std::mt19937 Rng(20261222);
  const char* Words[] = {"[", "]", "[a", "b]", "]x", "x[", "\"1-0\"]", "[Site", "c"};
  int Taken = 0;
  for (int Round = 0; Round < 3000; ++Round) {
    std::string Line;
    const int Parts = int(Rng() % 60);
    for (int P = 0; P < Parts; ++P) {
      const unsigned Pick = Rng() % 100;
      if (Pick < 50) {
        const TagEntry& E = TagRow(int(Rng() % TagTableSize) + 1);
        Line += CodeBytes(E.Page, E.Low);
      } else if (Pick < 60) {
        Line += CodeBytes(uint8_t(Rng() % 4), uint8_t(1 + Rng() % 255));
      } else if (Pick < 90) {
        Line += std::string(Words[Rng() % std::size(Words)]) + std::string(Rng() % 40, 'w') + " ";
      } else {
        Line += std::string(1, char(4 + Rng() % 252));
      }
    }
    Taken += ExpectSameAsTwoSteps(Line);
    if (HasFailure()) return;
  }
  EXPECT_GT(Taken, 100);  // the random lines reach the one pass, not only the two steps
}

}  // namespace
