#include <gtest/gtest.h>

#include <string>

#include "core/codec/annotation_tag.h"
#include "core/packer/any_pgn_game.h"
#include "core/packer/any_pgn_messages.h"
#include "core/packer/game_buf_append.h"
#include "core/packer/pack_pass.h"

namespace {

std::string TextOf(const std::unique_ptr<char[]>& P) { return P ? std::string(P.get()) : ""; }

struct Packed {
  bool Ok;
  std::string Tags, Moves;
  GameRejectRec Why;
};

Packed PackText(const std::string& Text, int64_t FirstLine = 1, bool Strip = false) {
  PackWorkRec Work;
  GameRec Rec;
  Packed P;
  P.Ok = PackGameText(Text, FirstLine, Strip, Work, Rec, P.Why);
  if (P.Ok) P = {true, TextOf(Rec.TagLine), TextOf(Rec.MoveLine), {}};
  return P;
}

// A game the pack pass takes gives the pass's two sections; one with annotations gives the
// same move line for its main line and the extra tag after its tags.
TEST(PackGameText, PlainGamePacksAsThePackPassPacksIt) {
  const std::string Plain = "[Event \"x\"]\n[White \"A\"]\n\n1. e4 e5 2. Nf3 1-0\n";
  PackWorkRec Work;
  InitPackWorkRec(Work);
  TextFile In;
  auto Data = std::make_unique<char[]>(Plain.size());
  std::memcpy(Data.get(), Plain.data(), Plain.size());
  OpenMemoryReader(In, std::move(Data), Plain.size());
  ASSERT_EQ(ReadPgnGames(Work, In, PackHooks{}).Games, 1);
  const Packed P = PackText(Plain);
  ASSERT_TRUE(P.Ok);
  EXPECT_EQ(P.Tags, TextOf(Game(Work.Games, 1).TagLine));
  EXPECT_EQ(P.Moves, TextOf(Game(Work.Games, 1).MoveLine));

  const Packed A = PackText("[Event \"x\"]\n[White \"A\"]\n\n1. e4 {c} e5! 2. Nf3 1-0\n");
  ASSERT_TRUE(A.Ok);
  EXPECT_EQ(A.Moves, P.Moves);
  EXPECT_TRUE(A.Tags.starts_with(P.Tags));
  EXPECT_NE(A.Tags.find("[Vz"), std::string::npos);
  // --strip keeps nothing of the comment and the glyph: no extra tag.
  const Packed S = PackText("[Event \"x\"]\n[White \"A\"]\n\n1. e4 {c} e5! 2. Nf3 1-0\n", 1, true);
  EXPECT_EQ(S.Tags, P.Tags);
}

TEST(PackGameText, ForfeitAndTagsOnlyPack) {
  const Packed F = PackText("[Event \"Forfeit\"]\n\n1-0\n");
  ASSERT_TRUE(F.Ok);
  EXPECT_FALSE(F.Moves.empty());
  const Packed T = PackText("[Event \"Tags only\"]\n");
  ASSERT_TRUE(T.Ok);
  EXPECT_TRUE(T.Moves.empty());
}

// Tags that pack to Bytes bytes or a few fewer: lines of 255 characters none of whose words
// is in the dictionary, each packed to 256 bytes.
std::string TagsOfSize(size_t Bytes) {
  std::string Tags;
  for (int N = 10; Bytes > 12; ++N) {
    const size_t Line = std::min<size_t>(255, Bytes - 1);
    Tags += "[T" + std::to_string(N) + " \"" + std::string(Line - 8, 'x') + "\"]\n";
    Bytes -= Line + 1;
  }
  return Tags;
}

TEST(PackGameText, RejectsWithTheirLineAndReason) {
  std::string Long = "[Event \"x\"]\n\n";
  // A move line past the section limit: each mate is written as text and a blank.
  for (int K = 0; K < 1000; ++K) Long += "Qxf7# ";
  Long += "1-0\n";
  // Tags that leave no room for the extra tag's first line.
  const std::string FullTags = TagsOfSize(4995) + "\n1. e4 {c} 1-0\n";
  const struct {
    std::string Text;
    std::string Reason;
    int64_t LineNo;
  } Cases[] = {
      {"\n[Vz \"x\"]\n\n1-0\n", VzTagTakenMsg, 11},  // line numbers from the game's first line
      {"[Event \"x\"]\n\n1. e4 {never closed\n", UnclosedCommentMsg, 12},
      {Long, SectionTooLongMsg(), 10},
      {FullTags, SectionTooLongMsg(), 10},
      {std::string("[Event \"a") + '\0' + "b\"]\n\n1. e4 *\n", NulInTagValueMsg, 10},
      {"[Event \"a\"]\n[Site \"x\n\n1. e4 {c} *\n", LastTagLineOpenMsg, 11},
  };
  for (const auto& C : Cases) {
    const Packed P = PackText(C.Text, 10);
    EXPECT_FALSE(P.Ok) << C.Text.substr(0, 40);
    EXPECT_EQ(P.Why.Reason, C.Reason) << C.Text.substr(0, 40);
    EXPECT_EQ(P.Why.LineNo, C.LineNo) << C.Text.substr(0, 40);
  }
  // Without the comment those tags pack.
  EXPECT_TRUE(PackText(FullTags, 10, true).Ok);
}

// A game whose extra tag passes the section limit is stored in records: the first holds its
// tags, its move line and the value's start after "K" and the count of the others; each
// other holds only extra tags of value "J" and the next piece. Every record is within the
// limit, and the pieces joined are the value of the game in one record.
TEST(PackGameText, LongGameIsStoredInRecords) {
  for (const size_t OwnTags : {0, 100, 4900}) {
    std::string Text = TagsOfSize(OwnTags) + "[Event \"x\"]\n\n";
    // A comment of its own after every move: no shape repeats, so none is coded short.
    for (int K = 0; K < 2000; ++K) Text += "{note " + std::to_string(K) + "} e4 ";
    Text += "1-0\n";
    PackWorkRec Work;
    GameRec Rec;
    GameRejectRec Why;
    ASSERT_TRUE(PackGameText(Text, 1, false, Work, Rec, Why)) << OwnTags << Why.Reason;
    ASSERT_TRUE(Rec.More);
    const std::string First = TextOf(Rec.TagLine);
    EXPECT_LE(First.size(), 4997u);
    const size_t Vz = First.find("[Vz \"K");
    ASSERT_NE(Vz, std::string::npos);
    EXPECT_GE(Rec.More->size(), 1u);
    std::string Joined;
    // Packed extra tag lines are their text and a blank after each of their two words.
    auto Values = [&](std::string_view Line, bool Continuation) {
      std::string V;
      for (size_t At = 0; (At = Line.find("[Vz \"", At)) != std::string::npos;) {
        const size_t End = Line.find("\"] ", At);
        V += Line.substr(At + 5, End - At - 5);
        At = End;
      }
      EXPECT_EQ(V[0], Continuation ? 'J' : 'K');
      return V.substr(Continuation ? 1 : 2);  // fewer than 43 records: one digit
    };
    Joined = Values(std::string_view(First).substr(Vz), false);
    for (const std::string& More : *Rec.More) {
      EXPECT_LE(More.size(), 4997u);
      EXPECT_TRUE(More.starts_with("[Vz \"J"));
      Joined += Values(More, true);
    }
    EXPECT_EQ(Rec.More->size(), size_t(First[Vz + 6] - '0'));
    // The moves stay whole in the first record.
    EXPECT_FALSE(TextOf(Rec.MoveLine).empty());
    GameAnnotations A;
    ASSERT_TRUE(ReadAnnotations(Joined, A));
    EXPECT_EQ(A.Interludes.size(), 2001u);
    EXPECT_EQ(A.Interludes[0], "{note 0}");
  }
}

// The unpacker takes a tag text under ten characters for damage: a game whose tags are that
// short, or that has none, gets the extra tag, which then names its first move, and packs with
// and without stripping, as a game with a comment does.
TEST(PackGameText, GamesWithShortOrNoTagsPackWithTheExtraTag) {
  const struct {
    std::string Text, Tags;
  } Cases[] = {
      {"1. e4 e5 2. Nf3 Nc6 *\n", "[Vz \"S1U\"] "},
      {"1. e4 1-0\n", "[Vz \"S1\"] "},
      {"[A \"\"]\n1-0\n", "[A \"\"] [Vz \"S1\"] "},
      {"{note} 1. e4 1-0\n", ""},  // the comment's extra tag is long enough
  };
  for (const auto& C : Cases) {
    for (const bool Strip : {false, true}) {
      const Packed P = PackText(C.Text, 1, Strip);
      ASSERT_TRUE(P.Ok) << C.Text << P.Why.Reason;
      if (!C.Tags.empty()) {
        EXPECT_EQ(P.Tags, C.Tags) << C.Text;
      }
    }
  }
  // --strip drops the comment, and with it the extra tag's length.
  EXPECT_EQ(PackText("{note} 1. e4 1-0\n", 1, true).Tags, "[Vz \"S1\"] ");
}

}  // namespace
