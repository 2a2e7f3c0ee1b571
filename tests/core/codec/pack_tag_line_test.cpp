#include "core/codec/pack_tag_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/dictionary/packed_format.h"
#include "core/dictionary/tag_table.h"

#include "packed_bytes.h"

namespace {

std::string PackedTags(const std::string& Line) {
  PackedLineRec Out;
  Out.Len = 9;  // leftovers of an earlier line must go
  PackTagLine(Line, Out);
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
    PackTagLine(Line, Out);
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

// Past is what the line's buffer holds after the line, as a longer line read earlier leaves it:
// the pass reads blocks past the line's end, and nothing there may count.
void ExpectSameAsPlain(const std::string& Text, char Past = 0) {
  ShortStr<255> Line;
  std::memset(Line.Ch, Past, sizeof Line.Ch);
  Line = Text;
  PackedLineRec Fast, Plain;
  Fast.Len = 9;
  PackTagLine(Line, Fast);
  PackTagLinePlain(Text, Plain);
  EXPECT_EQ(Hex(Fast), Hex(Plain)) << Text;
  // The pass writes into exactly the room the packer asks for: the sanitizers see any overrun.
  std::vector<char> Room(PackedLineRoom(Line.Len));
  const char* const End = PackTagLineInto(Line.Ch, Line.Len, Line.Capacity, Room.data());
  EXPECT_EQ(Hex(std::string(Room.data(), size_t(End - Room.data()))), Hex(Plain)) << Text;
}

TEST(PackTagLine, MatchesThePlainPackingOnChosenLines) {
  // Words at the 8- and 16-byte edges of a key, tag words with a character more or less, blanks
  // doubled and at the ends, lines at the edges of the blocks and of the spare buffers.
  for (const char* L : {"[Event \"Troll Masters\"]", "[Date \"1985.??.??\"]", "[Result \"1-0\"]",
                        "  [Round  \"?\"]  ", " ", "[Event", "\"1-0\"]x", "x\"1-0\"]", "\"1-0\"",
                        "12345678 123456789 1234567 1234567890123456 12345678901234567"}) {
    for (const char Past : {'\0', ' ', ']', 'x'}) ExpectSameAsPlain(L, Past);
  }
  for (int I = 1; I <= TagTableSize; ++I) {
    const std::string Word = TagRow(I).Token;
    ExpectSameAsPlain("[Site " + Word + " " + Word.substr(0, Word.size() - 1) + " " + Word + "]");
  }
  for (const size_t Len : {15, 16, 17, 63, 64, 65, 127, 128, 129, 239, 240, 241, 246, 247, 248, 255}) {
    for (const char* Piece : {"\"0-1\"] ", "ab ", "[WhiteElo ", "w"}) {
      std::string Line;
      while (Line.size() < Len) Line += Piece;
      Line.resize(Len);
      for (const char Past : {'\0', ' ', 'w'}) ExpectSameAsPlain(Line, Past);
    }
  }
  ExpectSameAsPlain(std::string(255, 'w'));
}

TEST(PackTagLine, MatchesThePlainPackingOnRandomLines) {
  // Lines of tag words, their near misses and other words, of every length, then and now a
  // blank doubled, a word cut, or a byte changed.
  std::vector<std::string> Pieces = {"[Event", "[Site", "\"?\"]", "\"", "]", "\"Moscow", "Open\"]",
                                     "abcdefghijklmnopq", "x", std::string(70, 'y')};
  std::mt19937 Rng(6160);
  for (int I = 1; I <= TagTableSize; I += 7) Pieces.push_back(TagRow(I).Token);
  for (int Round = 0; Round < 20000; ++Round) {
    std::string Line;
    const size_t Target = Rng() % 256;
    while (Line.size() < Target) {
      std::string Word = Pieces[Rng() % Pieces.size()];
      if (Rng() % 8 == 0) Word.resize(Rng() % (Word.size() + 1));
      Line += Word + (Rng() % 10 == 0 ? "  " : " ");
    }
    if (Rng() % 2 == 0 && !Line.empty()) Line.pop_back();
    if (Rng() % 20 == 0 && !Line.empty()) Line[Rng() % Line.size()] = char(32 + Rng() % 96);
    if (Line.size() > 255) Line.resize(255);
    ExpectSameAsPlain(Line, " w\"]"[Rng() % 4]);
    if (HasFailure()) return;
  }
}

TEST(PackTagLineCached, GivesWhatThePackerGivesWhileLinesRepeatAndCollide) {
  // A pool of lines drawn over and over, so that slots fill, hit and are taken over: lines at
  // the edges of the lengths kept, and pairs alike in their first and last 8 bytes and their
  // length (the same slot) but for one byte in the middle, or for their length alone.
  std::vector<std::string> Pool = {"[Event \"Troll Masters\"]", "[Result \"1-0\"]",
                                   "[Result \"0-1\"]", "[Round \"?\"]", "[Round \"?\"] "};
  for (const size_t Len : {7, 8, 9, 15, 16, 17, 29, 30, 31, 32, 33, 45, 46, 47, 48, 60}) {
    std::string Line = "[Site \"" + std::string(Len, 'a');
    Line.resize(Len);
    Pool.push_back(Line);
    if (Len >= 17) {
      Line[Len / 2] = 'b';
      Pool.push_back(Line);
    }
  }
  std::mt19937 Rng(1024);
  for (int I = 0; I < 3000; ++I) {
    std::string Line = "[White \"Player " + std::to_string(Rng() % 5000) + "\"]";
    if (Rng() % 4 == 0) Line.insert(Line.size() / 2, Rng() % 20, 'z');
    Pool.push_back(Line);
  }
  const auto Cache = std::make_unique<TagLineCacheRec>();
  for (int Round = 0; Round < 30000; ++Round) {
    const std::string& Text = Pool[Round < int(Pool.size()) ? size_t(Round) : Rng() % Pool.size()];
    ShortStr<255> Line;
    std::memset(Line.Ch, " w\"]"[Rng() % 4], sizeof Line.Ch);  // what an earlier line left
    Line = Text;
    PackedLineRec Plain;
    PackTagLinePlain(Text, Plain);
    std::vector<char> Room(PackedLineRoom(Line.Len));
    const char* const End = PackTagLineCached(*Cache, Line.Ch, Line.Len, Line.Capacity, Room.data());
    ASSERT_EQ(Hex(std::string(Room.data(), size_t(End - Room.data()))), Hex(Plain)) << Text;
  }
}

}  // namespace
