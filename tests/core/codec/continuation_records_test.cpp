// The reader of continuation records: a first record and its continuations make one game,
// fillers are skipped, and a record out of its place is damage or, where a reader of single
// records would take it, read as before.
#include "core/codec/continuation_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/codec/annotation_tag.h"
#include "core/codec/restore_game.h"

namespace {

struct RecordText {
  std::string Tags, Moves;
};

const std::string Own = "[Event \"x\"]\r\n[Result \"1-0\"]";
const std::string Moves = "1.e4 e5 2.Nf3 1-0\r\n";

std::string Vz(const std::string& Value) { return "[Vz \"" + Value + "\"]"; }

// The value of a game with a comment after each move.
std::string GameValue() {
  GameAnnotations A;
  A.Interludes = {"", "{a}", "{b}", "{c}"};
  return AnnotationValue(A);
}

std::vector<RecordTake> TakeAll(const std::vector<RecordText>& Records, std::string& Last) {
  LongGameReadRec R;
  std::vector<RecordTake> Takes;
  for (const RecordText& T : Records) {
    std::string Out;
    Takes.push_back(TakeRecord(R, T.Tags, T.Moves, Out));
    if (Takes.back() == RecordTake::Restored) Last = Out;
  }
  return Takes;
}

TEST(ContinuationRecords, RecordsMakeOneGame) {
  const std::string V = GameValue();
  // The same game in one record, as RestoreGame writes it.
  std::string Whole;
  bool Damaged = false;
  ASSERT_TRUE(RestoreGame(Own + "\r\n" + Vz(V), Moves, Whole, Damaged));
  using T = RecordTake;
  const std::string A = V.substr(0, 3), B = V.substr(3, 4), C = V.substr(7);
  const struct {
    const char* What;
    std::vector<RecordText> Records;
    std::vector<RecordTake> Takes;
  } Cases[] = {
      {"three records", {{Own + "\r\n" + Vz("K2" + A), Moves}, {Vz("J" + B), ""}, {Vz("J" + C), ""}},
       {T::Held, T::Held, T::Restored}},
      {"first record holds only K", {{Own + "\r\n" + Vz("K1"), Moves}, {Vz("J" + V), ""}},
       {T::Held, T::Restored}},
      {"value cut across lines", {{Own + "\r\n" + Vz("K1" + A) + "\r\n" + Vz(B), Moves},
                                  {Vz("J" + C.substr(0, 2)) + "\r\n" + Vz(C.substr(2)), ""}},
       {T::Held, T::Restored}},
  };
  for (const auto& C : Cases) {
    std::string Last;
    EXPECT_EQ(TakeAll(C.Records, Last), C.Takes) << C.What;
    EXPECT_EQ(Last, Whole) << C.What;
  }
}

TEST(ContinuationRecords, RecordsOutOfPlace) {
  using T = RecordTake;
  const std::string V = GameValue();
  const RecordText First = {Own + "\r\n" + Vz("K1" + V.substr(0, 3)), Moves};
  const struct {
    const char* What;
    std::vector<RecordText> Records;
    std::vector<RecordTake> Takes;
  } Cases[] = {
      {"a plain game where a continuation is due", {First, {Own, Moves}}, {T::Held, T::Damaged}},
      {"a continuation with tags of its own", {First, {Own + "\r\n" + Vz("J" + V.substr(3)), ""}},
       {T::Held, T::Damaged}},
      {"a continuation with moves", {First, {Vz("J" + V.substr(3)), Moves}}, {T::Held, T::Damaged}},
      {"another first record", {First, {First}}, {T::Held, T::Damaged}},
      {"a value that does not read once joined", {First, {Vz("J!!!"), ""}}, {T::Held, T::Damaged}},
      // Where no game is held, what a reader of single records would take is taken so.
      {"a continuation alone", {{Vz("Jabc"), ""}}, {T::Plain}},
      {"a filler with moves", {{Vz("J0"), Moves}}, {T::Plain}},
      {"K with no number", {{Own + "\r\n" + Vz("K"), Moves}}, {T::Plain}},
      {"K0", {{Own + "\r\n" + Vz("K0"), Moves}}, {T::Plain}},
      {"K beyond a volume", {{Own + "\r\n" + Vz("K~~1"), Moves}}, {T::Plain}},
      {"a game of one record", {{Own + "\r\n" + Vz(V), Moves}}, {T::Plain}},
      {"no extra tag", {{Own, Moves}}, {T::Plain}},
  };
  for (const auto& C : Cases) {
    std::string Last;
    EXPECT_EQ(TakeAll(C.Records, Last), C.Takes) << C.What;
  }
}

// Records of "J0" alone are fillers when nothing else follows them in their volume; before
// another record they were games, written before it as a reader of single records writes them.
TEST(ContinuationRecords, FillersEndAVolume) {
  const RecordText Filler = {Vz("J0"), ""};
  LongGameReadRec R;
  std::string Out;
  EXPECT_EQ(TakeRecord(R, Filler.Tags, Filler.Moves, Out), RecordTake::Held);
  EXPECT_EQ(TakeRecord(R, Filler.Tags, Filler.Moves, Out), RecordTake::Held);
  EXPECT_EQ(R.NotGames, 2);
  EndVolume(R);
  EXPECT_EQ(R.Flush, "");
  EXPECT_EQ(R.NotGames, 2);

  EXPECT_EQ(TakeRecord(R, Filler.Tags, Filler.Moves, Out), RecordTake::Held);
  EXPECT_EQ(TakeRecord(R, Own, Moves, Out), RecordTake::Plain);
  EXPECT_EQ(R.Flush, Vz("J0") + "\r\n");
  EXPECT_EQ(R.NotGames, 2);
  R.Flush.clear();
  // Before a first record too.
  EXPECT_EQ(TakeRecord(R, Filler.Tags, Filler.Moves, Out), RecordTake::Held);
  EXPECT_EQ(TakeRecord(R, Own + "\r\n" + Vz("K1"), Moves, Out), RecordTake::Held);
  EXPECT_EQ(R.Flush, Vz("J0") + "\r\n");
}

}  // namespace
