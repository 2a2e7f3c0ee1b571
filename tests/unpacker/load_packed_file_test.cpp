#include "unpacker/load_packed_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/in_process.h"
#include "support/test_files.h"
#include "unpack_fixture.h"

namespace {

const std::string Version = "@1.0 (beta)\r\n";

struct Loaded {
  InProcessRun Run;
  int Games = 0;
  int32_t LineNo = 0;
  std::vector<std::pair<std::string, std::string>> Lines;  // tag and move line of each game
  std::vector<bool> MoveAbsent;
};

std::string Text(const std::unique_ptr<char[]>& S) { return S ? S.get() : ""; }

Loaded Load(const std::string& Bytes, const std::string& Typed = "\n") {
  TempDir Dir;
  WriteWholeFile(Dir / "in.vrz", Bytes);
  WorkRec Work;
  PrepareWork(Work);
  RunRec Run{};
  Run.PackedInput = Dir / "in.vrz";
  Loaded L;
  L.Run = RunInProcess(Typed, [&] { LoadPackedFile(Work, Run); });
  L.Games = Work.GameCount;
  L.LineNo = Work.LineNo;
  for (int G = 1; G <= Work.GameCount; ++G) {
    L.Lines.emplace_back(Text(Game(Work, G).TagLine), Text(Game(Work, G).MoveLine));
    L.MoveAbsent.push_back(!Game(Work, G).MoveLine);
  }
  return L;
}

void ExpectFatal(const Loaded& L, const std::string& Msg) {
  EXPECT_TRUE(L.Run.Ended);
  EXPECT_EQ(L.Run.ExitCode, 0);
  EXPECT_NE(L.Run.Out.find(Msg), std::string::npos) << L.Run.Out;
}

std::string Games(int N) {
  std::string Out = Version;
  for (int G = 1; G <= N; ++G) Out += "\xF9" + std::to_string(G) + " \r\n\x08\x09\x27\r\n";
  return Out;
}

}  // namespace

TEST(LoadPackedFile, PairsLinesIntoGames) {
  const Loaded L = Load(Version + "T1\r\nM1\r\n\r\nM2\r\nT3\r\n");
  EXPECT_FALSE(L.Run.Ended) << L.Run.Out;
  ASSERT_EQ(L.Games, 3);
  EXPECT_EQ(L.Lines[0], std::make_pair(std::string("T1"), std::string("M1")));
  EXPECT_EQ(L.Lines[1], std::make_pair(std::string(""), std::string("M2")));  // empty: absent
  EXPECT_EQ(L.Lines[2], std::make_pair(std::string("T3"), std::string("")));
  EXPECT_TRUE(L.MoveAbsent[2]);  // the file ended after the game's tag line
  EXPECT_EQ(L.LineNo, 6);
}

TEST(LoadPackedFile, VersionLineOnlyGivesNoGames) {
  const Loaded L = Load(Version);
  EXPECT_FALSE(L.Run.Ended) << L.Run.Out;
  EXPECT_EQ(L.Games, 0);
  EXPECT_EQ(L.LineNo, 1);
}

TEST(LoadPackedFile, LinesSurviveBlockBoundaries) {
  // Lines of every length and byte value (except CR, LF, NUL), over many blocks.
  std::mt19937 Rng(7);
  std::string File = Version;
  std::vector<std::string> Expected;
  for (int I = 0; I < 6000; ++I) {
    std::string Line(Rng() % 400, ' ');
    for (char& C : Line) {
      do C = char(1 + Rng() % 255);
      while (C == '\r' || C == '\n');
    }
    if (I % 997 == 0) Line.assign(4997, 'x');
    Expected.push_back(Line);
    File += Line + "\r\n";
  }
  const Loaded L = Load(File);
  EXPECT_FALSE(L.Run.Ended) << L.Run.Out;
  ASSERT_EQ(L.Games, 3000);
  for (int G = 0; G < 3000; ++G) {
    ASSERT_EQ(L.Lines[G].first, Expected[2 * G]) << "game " << G + 1;
    ASSERT_EQ(L.Lines[G].second, Expected[2 * G + 1]) << "game " << G + 1;
  }
}

TEST(LoadPackedFile, FourThousandGamesLoadAndOneMoreStops) {
  const Loaded Full = Load(Games(4000));
  EXPECT_FALSE(Full.Run.Ended) << Full.Run.Out;
  EXPECT_EQ(Full.Games, 4000);
  EXPECT_EQ(Full.Lines[3999].first,
            "\xF9"
            "4000 ");
  ExpectFatal(Load(Games(4000) + "T\r\n"), "input larger than when created");
}

TEST(LoadPackedFile, LongestLineStartingABlock) {
  // The version line fills the first block alone; the long line starts the second.
  const std::string Longest(4997, 'a');
  const Loaded L = Load(Version + Longest + "\r\nM\r\n");
  EXPECT_FALSE(L.Run.Ended) << L.Run.Out;
  ASSERT_EQ(L.Games, 1);
  EXPECT_EQ(L.Lines[0].first, Longest);
  EXPECT_EQ(L.Lines[0].second, "M");
  ExpectFatal(Load(Version + std::string(4998, 'a') + "\r\nM\r\n"), "logic #4837");
}

TEST(LoadPackedFile, DamagedFilesStopTheRun) {
  const struct {
    const char* Name;
    std::string Bytes;
    const char* Msg;
  } Cases[] = {
      {"LF-only line ends", "@1.0 (beta)\nT\nM\n", "logic #4837"},
      {"empty file", "", "logic #4837"},
      {"one line without CR LF", "@1.0 (beta)", "logic #4837"},
      {"last CR of a block not followed by LF", Version + "T\rXY", "logic #4836"},
      // A block that holds only an unterminated tail.
      {"tail that starts a block", Version + std::string(4984, 't') + "\r\nxyz", "logic #4837"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    ExpectFatal(Load(C.Bytes), C.Msg);
  }
}

TEST(LoadPackedFile, OddBytesThatStillLoad) {
  // A tail sharing a block with complete lines is ignored; a CR inside a block ends a line
  // and the byte after it is skipped.
  const Loaded Tail = Load(Version + "T\r\nM\r\nxyz");
  EXPECT_EQ(Tail.Games, 1);
  EXPECT_EQ(Tail.Lines[0].second, "M");
  const Loaded Cr = Load(Version + "A\rBC\r\n");
  ASSERT_EQ(Cr.Games, 1);
  EXPECT_EQ(Cr.Lines[0], std::make_pair(std::string("A"), std::string("C")));
}

TEST(LoadPackedFile, VersionMismatchAsksTheUser) {
  const std::string NoVersion = "T1\r\nM1\r\nT2\r\nM2\r\n";
  const Loaded No = Load(NoVersion, "n\n");
  EXPECT_TRUE(No.Run.Ended);
  EXPECT_EQ(No.Run.ExitCode, 0);
  EXPECT_EQ(No.Games, 0);
  EXPECT_NE(No.Run.Out.find(" Source file version does not match. Corruption of output likely"),
            std::string::npos)
      << No.Run.Out;
  EXPECT_NE(No.Run.Out.find(" Continue? y/n > "), std::string::npos);

  // Yes: line 1 is dropped whatever it holds, and lines pair from line 2.
  const Loaded Yes = Load(NoVersion, "y\n");
  EXPECT_FALSE(Yes.Run.Ended) << Yes.Run.Out;
  ASSERT_EQ(Yes.Games, 2);
  EXPECT_EQ(Yes.Lines[0], std::make_pair(std::string("M1"), std::string("T2")));
  EXPECT_EQ(Yes.Lines[1], std::make_pair(std::string("M2"), std::string("")));
  // The version is compared whole and case-sensitively.
  EXPECT_TRUE(Load("@1.0 (Beta)\r\n", "n\n").Run.Ended);
  EXPECT_TRUE(Load("@1.0 (beta) \r\n", "n\n").Run.Ended);
}

TEST(LoadPackedFile, MissingFileStopsWith947) {
  WorkRec Work;
  PrepareWork(Work);
  RunRec Run{};
  Run.PackedInput = "/nonexistent/in.vrz";
  const InProcessRun R = RunInProcess("\n", [&] { LoadPackedFile(Work, Run); });
  EXPECT_TRUE(R.Ended);
  EXPECT_NE(R.Out.find("unexpected i/o error: 947"), std::string::npos) << R.Out;
}
