#include "codec/pack_tag_line.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dictionary/packed_format.h"
#include "dictionary/tag_table.h"

#include "packed_bytes.h"

namespace {

std::string PackedTags(const std::string& Line) {
  static std::unique_ptr<WorkRec> Work = [] {
    auto W = std::make_unique<WorkRec>();
    InitWorkRec(*W);
    return W;
  }();
  PackedLineRec Out;
  Out.Len = 9;  // leftovers of an earlier line must go
  PackTagLine(*Work, Line, Out);
  return Hex(Out);
}

TEST(PackTagLine, KnownWordsBecomeCodesAndOthersTextWithSpace) {
  const struct {
    const char* Line;
    const char* Packed;
  } Cases[] = {
      {"[Event \"Moscow\"]", "F9 03 82"},
      {"[Site \"London\"]", "FD 22 4C 6F 6E 64 6F 6E 22 5D 20"},
      {"[Result \"1-0\"]", "FB 05"},
      {"[Event \"Wijk aan Zee\"]", "F9 C5 C8 5A 65 65 22 5D 20"},
      {"[Date \"1985.??.??\"]", "F7 8B"},
      {"[Round \"?\"]", "FC 9A"},
      {"[Result \"1/2-1/2\"]", "FB 06"},
      {"[ECO \"B33\"]", "F8 A9"},
      {"[WhiteElo \"2700\"]", "FF 22 32 37 30 30 22 5D 20"},
      {"[Site \"Moscow\"]", "FD 03 82"},
      {"[Event \"Moscow Open\"]", "F9 BE E8"},  // Moscow opening a value has a code of its own
      {"[event \"Moscow\"]", "5B 65 76 65 6E 74 20 03 82"},  // case matters
      {"[Annotator \"\"]", "5B 41 6E 6E 6F 74 61 74 6F 72 20 22 22 5D 20"},
      {"~z200", "03 C8"},
      {"", ""},
  };
  for (const auto& C : Cases) EXPECT_EQ(PackedTags(C.Line), C.Packed) << C.Line;
}

TEST(EmitTagToken, EveryWordOfTheDictionaryGivesItsCodeEveryTime) {
  // Twice over, with unknown words between: a remembered lookup must give what the table says.
  for (int Round = 0; Round < 2; ++Round) {
    for (int I = 1; I <= TagTableSize; ++I) {
      const TagEntry& E = TagRow(I);
      PackedLineRec Out;
      EmitTagToken(E.Token, Out);
      const std::string Code = E.Page == 0 ? std::string(1, char(E.Low)) : std::string{char(E.Page), char(E.Low)};
      EXPECT_EQ(Hex(Out), Hex(Code)) << E.Token;
      const std::string Unknown = std::string(E.Token) + "#";
      Out.Len = 0;
      EmitTagToken(Unknown, Out);
      EXPECT_EQ(Hex(Out), Hex(Unknown + " ")) << Unknown;
    }
  }
}

// A reader takes the version line at a tag line's place for the next volume's start. Every
// word of a tag line packs to text ended by a blank or to a code whose last byte is outside
// the tag alphabet, so no packed tag line ends as the version line does.
TEST(PackTagLine, NoTagLinePacksToTheVersionLine) {
  const std::string Version(VersionTag, VersionTagLen);
  const auto EndsAsNoVersionLine = [&](const std::string& Line) {
    PackedLineRec Out;
    PackTagLine(*std::make_unique<WorkRec>(), Line, Out);
    if (Out.Len == 0) return true;
    const uint8_t Last = uint8_t(Out.Ch[Out.Len - 1]);
    return Last != uint8_t(Version.back()) && (Last == ' ' || Last < 32 || Last > 127);
  };
  for (const std::string& Line : {Version, "[Event \"" + Version + "\"]", std::string("@1.0"),
                                 std::string("(beta)"), std::string("[Round \"(beta)\"]")})
    EXPECT_TRUE(EndsAsNoVersionLine(Line)) << Line;
  for (int I = 1; I <= TagTableSize; ++I) EXPECT_TRUE(EndsAsNoVersionLine(TagRow(I).Token)) << I;
}

TEST(PackTagLine, LongWordsAreWrittenWhole) {
  for (int Len : {63, 64, 200}) {
    const std::string Word = "\"" + std::string(size_t(Len - 3), 'w') + "\"]";
    EXPECT_EQ(PackedTags("[Source " + Word), Hex("[Source " + Word + " ")) << Len;
    EXPECT_EQ(PackedTags("[Event " + Word), Hex("\xF9" + Word + " ")) << Len;
  }
}

TEST(PackTagLine, FullLineOfUnknownWordsKeepsItsLastSpace) {
  std::string Line = "xy";
  while (Line.size() < 254) Line += " xy";
  Line += "z";
  ASSERT_EQ(Line.size(), 255u);
  EXPECT_EQ(PackedTags(Line), Hex(Line + " "));
}

}  // namespace
