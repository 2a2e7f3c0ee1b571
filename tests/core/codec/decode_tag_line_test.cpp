#include "core/codec/decode_tag_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/in_process.h"
#include "core/textutil/replace_in_buffer.h"
#include "unpack_fixture.h"

TEST(DecodeTagLine, CodesAndLiteralWordsComeBackOneTagPerLine) {
  const struct {
    std::string Packed;
    std::string Section;
  } Cases[] = {
      // Event with a page-3 value, a site missing from the dictionary, a coded result.
      {"\xF9\x03\x82\xFD\"London\"] \xFB\x05",
       "[Event \"Moscow\"]\r\n[Site \"London\"]\r\n[Result \"1-0\"]\r\n"},
      // A value of several words keeps single spaces between them.
      {PackedTags("[Event \"Hoogovens Group A\"] [White \"Doe, J\"]"),
       "[Event \"Hoogovens Group A\"]\r\n[White \"Doe, J\"]\r\n"},
      // "] [" inside a value is split like a tag boundary.
      {PackedTags("[Event \"a] [b\"]"), "[Event \"a]\r\n[b\"]\r\n"},
      // A filler code gives only its space.
      {"[Annotator \"X\"] \x01\x01", "[Annotator \"X\"] \r\n"},
      // A page byte right before the end of the line gives nothing.
      {PackedTags("[Event \"Moscow\"] [Round \"1\"]") + "\x02",
       "[Event \"Moscow\"]\r\n[Round \"1\"]\r\n"},
  };
  for (const auto& C : Cases) {
    DecodeFixtureRec Work;
    PrepareWork(Work);
    const int G = AddGame(Work, C.Packed, "");
    EXPECT_EQ(TagSectionOf(Work, G), C.Section) << C.Section;
  }
}

TEST(DecodeTagLine, PageOneLowFourIsRow259) {
  DecodeFixtureRec Work;
  PrepareWork(Work);
  const int G = AddGame(Work, std::string("\xFB\x01\x04", 3), "");
  EXPECT_EQ(DecodeTagLine(Work.Tables, Work.Buf, TagLineOf(Work, G)), "");
  EXPECT_EQ(std::string(Work.Buf.GameBuf.get()), "[Result \"1907.??.??\"] ");
}

TEST(RestoreTagLines, TenCharactersAreEnoughNineStopTheRun) {
  const struct {
    std::string Packed;
    bool Accepted;
  } Cases[] = {
      {"[Ab \"cd\"] ", true},  // 10 characters with the trailing space
      {"[Ab \"c\"] ", false},  // 9
      {"", false},             // an absent tag line
  };
  for (const auto& C : Cases) {
    DecodeFixtureRec Work;
    PrepareWork(Work);
    const int G = AddGame(Work, C.Packed, "");
    const InProcessRun Run = RunInProcess("\n", [&] { TagSectionOf(Work, G); });
    EXPECT_EQ(Run.Ended, !C.Accepted) << C.Packed << Run.Out;
    if (!C.Accepted) {
      EXPECT_EQ(Run.ExitCode, 0);
      EXPECT_NE(Run.Out.find("logic #3365"), std::string::npos) << Run.Out;
    }
  }
}

TEST(DecodeTagLine, LongestPackedLineFitsTheUnpackBuffers) {
  // 4997 bytes of the longest page-0 tag token, and the same with tag boundaries.
  int Longest = 0;
  for (int I = 1; I <= TagTableSize; ++I)
    if (TagRow(I).Page == 0 &&
        (!Longest || strlen(TagRow(I).Token) > strlen(TagRow(Longest).Token)))
      Longest = I;
  const std::string Long(MaxPackedSection, char(TagRow(Longest).Low));
  std::string Boundaries;
  while (Boundaries.size() + 2 <= size_t(MaxPackedSection))
    Boundaries += "\xF9\x05";  // [Event "1-0"]
  for (const std::string& Packed : {Long, Boundaries}) {
    DecodeFixtureRec Work;
    PrepareWork(Work);
    const int G = AddGame(Work, Packed, "");
    const std::string Section = TagSectionOf(Work, G);
    EXPECT_EQ(Section.substr(Section.size() - 2), "\r\n");
    EXPECT_GT(Section.size(), size_t(MaxPackedSection));
  }
}

TEST(DecodeTagLine, DamagedLineTooLongForItsBufferEndsTheRun) {
  // With the 5000-byte buffers of the pack pass, a long coded line cannot fit.
  DecodeFixtureRec Work;
  PrepareWork(Work, BufSizeBytes);
  const int G = AddGame(Work, std::string(MaxPackedSection, '\xF9'), "");
  const InProcessRun Run = RunInProcess("\n", [&] { TagSectionOf(Work, G); });
  EXPECT_TRUE(Run.Ended);
  EXPECT_EQ(Run.ExitCode, 0);
  EXPECT_NE(Run.Out.find("logic #3366"), std::string::npos) << Run.Out;
}

TEST(RestoreTagLines, SplitsLikeReplacingTheLeftmostBoundaryUntilNoneIsLeft) {
  // Texts of brackets, spaces and letters, boundaries side by side and overlapping tails.
  std::mt19937 Rng(11);
  const char Alphabet[] = "[] a";
  for (int Round = 0; Round < 2000; ++Round) {
    std::string Text(10 + Rng() % 40, ' ');
    for (char& C : Text) C = Alphabet[Rng() % 4];
    DecodeFixtureRec Work;
    PrepareWork(Work, 400);
    std::strcpy(Work.Buf.GameBuf.get(), Text.c_str());
    EXPECT_EQ(RestoreTagLines(Work.Buf), "");

    std::vector<char> Buf(400), Spare(400);
    std::string Expected = Text;
    Expected.back() = '\r';
    Expected += '\n';
    std::strcpy(Buf.data(), Expected.c_str());
    while (ReplaceInBuffer("]\r\n[", "] [", Buf.data(), Spare.data(), Buf.size())) {
    }
    ASSERT_EQ(std::string(Work.Buf.GameBuf.get()), std::string(Buf.data())) << Text;
  }
}

namespace {
std::string Words(const std::string& Word, int Times, const std::string& Sep = " ") {
  std::string Out;
  for (int I = 0; I < Times; ++I) Out += (I ? Sep : "") + Word;
  return Out;
}
}  // namespace

TEST(RestoreTagLines, LinesLongerThanAPgnLineEndAtASpace) {
  // Lines that follow the tags with no empty line between are packed into the tag section
  // and come back joined to the last tag.
  const struct {
    const char* Name;
    std::string Text;
    std::string Section;
  } Cases[] = {
      {"255 characters stay on one line", "[Result \"1-0\"] " + Words("abcd", 48) + "x ",
       "[Result \"1-0\"] " + Words("abcd", 48) + "x\r\n"},
      {"256 end at the last space", "[Result \"1-0\"] " + Words("abcd", 48) + " x ",
       "[Result \"1-0\"] " + Words("abcd", 48) + "\r\nx\r\n"},
      {"as often as needed", "[Result \"1-0\"] " + Words("abcd", 110) + " [Site \"x\"] ",
       "[Result \"1-0\"] " + Words("abcd", 48) + "\r\n" + Words("abcd", 51) + "\r\n" +
           Words("abcd", 11) + " [Site \"x\"]\r\n"},
      {"a word longer than a line stands alone",
       "[Result \"1-0\"] ab " + std::string(300, 'w') + " cd ",
       "[Result \"1-0\"] ab\r\n" + std::string(300, 'w') + "\r\ncd\r\n"},
  };
  for (const auto& C : Cases) {
    DecodeFixtureRec Work;
    PrepareWork(Work);
    std::strcpy(Work.Buf.GameBuf.get(), C.Text.c_str());
    EXPECT_EQ(RestoreTagLines(Work.Buf), "");
    EXPECT_EQ(std::string(Work.Buf.GameBuf.get()), C.Section) << C.Name;
  }
}
