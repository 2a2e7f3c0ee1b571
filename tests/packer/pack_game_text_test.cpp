#include <gtest/gtest.h>

#include <string>

#include "codec/annotation_tag.h"
#include "packer/any_pgn_game.h"
#include "packer/any_pgn_messages.h"
#include "packer/game_buf_append.h"
#include "packer/pack_pass.h"

namespace {

std::string TextOf(const std::unique_ptr<char[]>& P) { return P ? std::string(P.get()) : ""; }

struct Packed {
  bool Ok;
  std::string Tags, Moves;
  GameRejectRec Why;
};

Packed PackText(const std::string& Text, int64_t FirstLine = 1, bool Strip = false) {
  WorkRec Work;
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
  WorkRec Work;
  InitWorkRec(Work);
  TextFile In;
  auto Data = std::make_unique<char[]>(Plain.size());
  std::memcpy(Data.get(), Plain.data(), Plain.size());
  OpenMemoryReader(In, std::move(Data), Plain.size());
  ASSERT_EQ(ReadPgnGames(Work, In, PackHooks{}).Games, 1);
  const Packed P = PackText(Plain);
  ASSERT_TRUE(P.Ok);
  EXPECT_EQ(P.Tags, TextOf(Game(Work, 1).TagLine));
  EXPECT_EQ(P.Moves, TextOf(Game(Work, 1).MoveLine));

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

TEST(PackGameText, RejectsWithTheirLineAndReason) {
  std::string Long = "[Event \"x\"]\n\n";
  // A comment of its own after every move: no shape repeats, so none is coded short.
  for (int K = 0; K < 2000; ++K) Long += "{note " + std::to_string(K) + "} e4 ";
  Long += "1-0\n";
  const struct {
    std::string Text;
    std::string Reason;
    int64_t LineNo;
  } Cases[] = {
      {"\n[Vz \"x\"]\n\n1-0\n", VzTagTakenMsg, 11},  // line numbers from the game's first line
      {"[Event \"x\"]\n\n1. e4 {never closed\n", UnclosedCommentMsg, 12},
      {Long, SectionTooLongMsg(), 10},
      {std::string("[Event \"a") + '\0' + "b\"]\n\n1. e4 *\n", NulInTagValueMsg, 10},
      {"[Event \"a\"]\n[Site \"x\n\n1. e4 {c} *\n", LastTagLineOpenMsg, 11},
  };
  for (const auto& C : Cases) {
    const Packed P = PackText(C.Text, 10);
    EXPECT_FALSE(P.Ok) << C.Text.substr(0, 40);
    EXPECT_EQ(P.Why.Reason, C.Reason) << C.Text.substr(0, 40);
    EXPECT_EQ(P.Why.LineNo, C.LineNo) << C.Text.substr(0, 40);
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
