#include "core/unpacker/load_packed_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/in_process.h"
#include "support/test_files.h"
#include "core/codec/unpack_fixture.h"

namespace {

const std::string Version = "@1.0 (beta)\r\n";

struct Loaded {
  InProcessRun Run;
  LoadOutcome Outcome;
  int Games = 0;
  int32_t LineNo = 0;
  std::vector<std::pair<std::string, std::string>> Lines;  // tag and move line of each game
  std::vector<bool> MoveAbsent;
  int Asked = 0;
  bool Padded = true;  // every line held LineSlack bytes of its block after its NUL
};

std::string Text(const char* S) { return S ? S : ""; }

// Answer: what the version question answers; none when there is no one to ask.
enum class Answer { None, No, Yes };

// With a Room, the load pauses there and is taken up again until the volume ends; the
// games of every run are gathered, and Pauses counts the runs after the first.
Loaded Load(const std::string& Bytes, Answer A = Answer::None, size_t Room = WholeVolume,
            int* Pauses = nullptr) {
  TempDir Dir;
  WriteWholeFile(Dir / "in.vrz", Bytes);
  TextFile In;
  EXPECT_TRUE(OpenForReading(In, Dir / "in.vrz"));
  Loaded L;
  std::function<bool()> Accept;
  if (A != Answer::None) Accept = [&L, A] { return ++L.Asked, A == Answer::Yes; };
  LoadedLinesRec Lines;
  const auto Gather = [&] {
    for (int G = 1; G <= Lines.GameCount; ++G) {
      L.Lines.emplace_back(Text(TagLineOf(Lines, G)), Text(MoveLineOf(Lines, G)));
      L.MoveAbsent.push_back(!MoveLineOf(Lines, G));
    }
    for (size_t I = 0; I < size_t(2 * Lines.GameCount); ++I) {
      const LoadedLinesRec::LineRef Ref = Lines.Refs[I];
      if (Ref.Start != LoadedLinesRec::NoLine && Ref.Start + Ref.Len + 1 + LineSlack > Lines.Cap)
        L.Padded = false;
    }
    L.Games += Lines.GameCount;
  };
  L.Run = RunInProcess("", [&] {
    L.Outcome = LoadPackedFile(Lines, In, Accept, Room);
    Gather();
    while (L.Outcome.MoreGames) {
      if (Pauses) ++*Pauses;
      L.Outcome = LoadMoreGames(Lines, In, Room);
      Gather();
    }
  });
  CloseFile(In);
  L.LineNo = Lines.LineNo;
  return L;
}

// The load stopped on Kind without ending the program; the games before it are whole.
void ExpectDamage(const Loaded& L, DamageKind Kind, bool PastVersionLine = true) {
  EXPECT_FALSE(L.Run.Ended) << L.Run.Out;
  EXPECT_EQ(L.Outcome.Kind, Kind);
  EXPECT_EQ(L.Outcome.ReadError, 0);
  EXPECT_EQ(L.Outcome.PastVersionLine, PastVersionLine);
}

// N games of long lines, each line telling its game apart: more bytes than a whole load
// first makes room for, so that the lines held are moved as it grows.
std::string LongGames(int N) {
  std::string Out = Version;
  for (int G = 1; G <= N; ++G) {
    const std::string Number = std::to_string(G);
    Out += Number + std::string(3000, char('a' + G % 26)) + "\r\n";
    Out += std::string(2500, char('A' + G % 26)) + Number + "\r\n";
  }
  return Out;
}

std::string Games(int N) {
  std::string Out = Version;
  for (int G = 1; G <= N; ++G) Out += "\xF9" + std::to_string(G) + " \r\n\x08\x09\x27\r\n";
  return Out;
}

}  // namespace

TEST(LoadPackedFile, PairsLinesIntoGames) {
  const Loaded L = Load(Version + "T1\r\nM1\r\n\r\nM2\r\nT3\r\n\r\n");
  EXPECT_FALSE(L.Run.Ended) << L.Run.Out;
  EXPECT_FALSE(L.Outcome.Failed());
  ASSERT_EQ(L.Games, 3);
  EXPECT_EQ(L.Lines[0], std::make_pair(std::string("T1"), std::string("M1")));
  EXPECT_EQ(L.Lines[1], std::make_pair(std::string(""), std::string("M2")));  // empty: absent
  EXPECT_EQ(L.Lines[2], std::make_pair(std::string("T3"), std::string("")));
  EXPECT_TRUE(L.MoveAbsent[2]);
  EXPECT_EQ(L.LineNo, 7);
}

TEST(LoadPackedFile, VersionLineOnlyGivesNoGames) {
  const Loaded L = Load(Version);
  EXPECT_FALSE(L.Run.Ended) << L.Run.Out;
  EXPECT_FALSE(L.Outcome.Failed());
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
  EXPECT_FALSE(L.Outcome.Failed());
  ASSERT_EQ(L.Games, 3000);
  for (int G = 0; G < 3000; ++G) {
    ASSERT_EQ(L.Lines[G].first, Expected[2 * G]) << "game " << G + 1;
    ASSERT_EQ(L.Lines[G].second, Expected[2 * G + 1]) << "game " << G + 1;
  }
}

TEST(LoadPackedFile, ReadsAPipeToItsEnd) {
  // A pipe delivers the file in pieces and cannot seek: every line still arrives whole.
  TempDir Dir;
  const std::string Fifo = Dir / "in.vrz";
  ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
  std::string File = Version;
  for (int G = 1; G <= 3000; ++G) File += "\xF9" + std::to_string(G) + " \r\n" + std::string(G % 300, 'm') + "\r\n";
  std::thread Writer([&] {
    const int Fd = open(Fifo.c_str(), O_WRONLY);
    for (size_t At = 0; At < File.size(); At += 777)  // pieces that cut lines anywhere
      if (write(Fd, File.data() + At, std::min<size_t>(777, File.size() - At)) < 0) break;
    close(Fd);
  });
  TextFile In;
  OpenDescriptor(In, open(Fifo.c_str(), O_RDONLY | O_CLOEXEC), false);
  LoadOutcome Outcome;
  LoadedLinesRec Lines;
  const InProcessRun R = RunInProcess("", [&] { Outcome = LoadPackedFile(Lines, In, {}); });
  Writer.join();
  EXPECT_FALSE(R.Ended) << R.Out;
  EXPECT_FALSE(Outcome.Failed());
  ASSERT_EQ(Lines.GameCount, 3000);
  EXPECT_EQ(Text(TagLineOf(Lines, 2999)), "\xF9" "2999 ");
  EXPECT_EQ(Text(MoveLineOf(Lines, 2999)), std::string(2999 % 300, 'm'));
}

TEST(LoadPackedFile, FourThousandGamesLoadAndOneMoreStops) {
  const Loaded Full = Load(Games(4000));
  EXPECT_FALSE(Full.Run.Ended) << Full.Run.Out;
  EXPECT_FALSE(Full.Outcome.Failed());
  EXPECT_EQ(Full.Games, 4000);
  EXPECT_EQ(Full.Lines[3999].first,
            "\xF9"
            "4000 ");
  const Loaded More = Load(Games(4000) + "T\r\nM\r\n");
  ExpectDamage(More, DamageKind::TooManyGames);
  EXPECT_EQ(More.Games, 4000);
}

// A load that pauses every few games gives the games, the ending and the line count of the
// volume loaded whole; the limit on a volume's games counts across the pauses.
TEST(LoadPackedFile, PausedLoadsGiveWhatAWholeLoadGives) {
  const std::string Volume2 = Version + "T\r\nM\r\n";
  const struct {
    const char* Name;
    std::string Bytes;
  } Cases[] = {
      {"four thousand games", Games(4000)},
      {"one game too many", Games(4000) + "T\r\nM\r\n"},
      {"cut short after a tag line", Games(50) + "T\r\n"},
      {"a line too long", Games(50) + std::string(4998, 'a') + "\r\nM\r\n"},
      {"a second volume", Games(50) + Volume2},
      {"more than a whole load first holds", LongGames(400)},
      {"longest lines", Version + std::string(4997, 'a') + "\r\n" + std::string(4997, 'b') +
                            "\r\nT\r\n\r\n"},
  };
  for (const auto& C : Cases) {
    const Loaded Whole = Load(C.Bytes);
    for (const size_t Room : {size_t(1), size_t(100)}) {
      int Pauses = 0;
      const Loaded Paused = Load(C.Bytes, Answer::None, Room, &Pauses);
      const std::string Where = std::string(C.Name) + ", room " + std::to_string(Room);
      EXPECT_FALSE(Paused.Run.Ended) << Where << Paused.Run.Out;
      EXPECT_GT(Pauses, 0) << Where;
      EXPECT_EQ(Paused.Outcome.Kind, Whole.Outcome.Kind) << Where;
      EXPECT_EQ(Paused.Outcome.MoreVolumes, Whole.Outcome.MoreVolumes) << Where;
      EXPECT_EQ(Paused.Games, Whole.Games) << Where;
      EXPECT_EQ(Paused.LineNo, Whole.LineNo) << Where;
      EXPECT_TRUE(Paused.Lines == Whole.Lines) << Where;
      EXPECT_EQ(Paused.MoveAbsent, Whole.MoveAbsent) << Where;
      EXPECT_TRUE(Whole.Padded && Paused.Padded) << Where;
    }
  }
}

TEST(LoadPackedFile, LongestLineStartingABlock) {
  const std::string Longest(4997, 'a');
  const Loaded L = Load(Version + Longest + "\r\nM\r\n");
  EXPECT_FALSE(L.Run.Ended) << L.Run.Out;
  ASSERT_EQ(L.Games, 1);
  EXPECT_EQ(L.Lines[0].first, Longest);
  EXPECT_EQ(L.Lines[0].second, "M");
  const Loaded TooLong = Load(Version + "T\r\nM\r\n" + std::string(4998, 'a') + "\r\nM\r\n");
  ExpectDamage(TooLong, DamageKind::LongLine);
  EXPECT_EQ(TooLong.Games, 1);  // the whole game before it
}

TEST(LoadPackedFile, DamagedFilesStopTheLoad) {
  using K = DamageKind;
  const struct {
    const char* Name;
    std::string Bytes;
    DamageKind Kind;
    bool PastVersionLine;
    int Games;  // whole games before the damage
  } Cases[] = {
      {"LF-only line ends", "@1.0 (beta)\nT\nM\n", K::BareLineFeed, false, 0},
      {"empty file", "", K::Empty, false, 0},
      {"version line without CR LF", "@1.0 (beta)", K::CutShort, false, 0},
      {"LF-only lines after the version", Version + "T1\r\nM1\r\nT\nM\n", K::BareLineFeed, true, 1},
      {"first line without CR LF", "[Event", K::UnendedNoVersionLine, false, 0},
      {"first line ended by LF", "[Event \"x\"]\n", K::NoVersionLine, false, 0},
      {"tail after the last CR LF", Version + "T1\r\nM1\r\nxyz", K::CutShort, true, 1},
      {"tail that fills a block", Version + std::string(4984, 't') + "\r\nM\r\nxyz", K::CutShort,
       true, 1},
      {"cut between CR and LF", Version + "T1\r\nM1\r", K::CutShort, true, 0},
      {"CR without LF at the end", Version + "T\rXY", K::CutShort, true, 0},
      {"tag line without its move line", Version + "T1\r\nM1\r\nT2\r\n", K::CutShort, true, 1},
      {"cut inside a move line", Version + "T1\r\nM1\r\nT2\r\nM", K::CutShort, true, 1},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    const Loaded L = Load(C.Bytes);
    ExpectDamage(L, C.Kind, C.PastVersionLine);
    EXPECT_EQ(L.Games, C.Games);
    for (bool Absent : L.MoveAbsent) EXPECT_FALSE(Absent);
  }
}

TEST(LoadPackedFile, ACrInsideALineEndsIt) {
  // The byte after a CR is skipped, as the writer never puts a CR inside a line.
  const Loaded Cr = Load(Version + "A\rBC\r\n");
  EXPECT_FALSE(Cr.Outcome.Failed());
  ASSERT_EQ(Cr.Games, 1);
  EXPECT_EQ(Cr.Lines[0], std::make_pair(std::string("A"), std::string("C")));
}

TEST(LoadPackedFile, VersionMismatchAsksTheCaller) {
  const std::string NoVersion = "T1\r\nM1\r\nT2\r\nM2\r\n";
  for (const Answer A : {Answer::None, Answer::No}) {
    const Loaded No = Load(NoVersion, A);
    EXPECT_FALSE(No.Run.Ended) << No.Run.Out;
    EXPECT_TRUE(No.Outcome.Declined);
    EXPECT_FALSE(No.Outcome.PastVersionLine);
    EXPECT_FALSE(No.Outcome.Failed());
    EXPECT_EQ(No.Asked, A == Answer::No ? 1 : 0);
    EXPECT_EQ(No.Games, 0);
  }
  EXPECT_EQ(Load(Version, Answer::No).Asked, 0);  // the version line asks nothing

  // Yes: line 1 is dropped whatever it holds, and lines pair from line 2, so that the last
  // tag line has no move line.
  const Loaded Yes = Load(NoVersion, Answer::Yes);
  EXPECT_EQ(Yes.Asked, 1);
  ExpectDamage(Yes, DamageKind::CutShort);
  ASSERT_EQ(Yes.Games, 1);
  EXPECT_EQ(Yes.Lines[0], std::make_pair(std::string("M1"), std::string("T2")));
  // The version is compared whole and case-sensitively.
  EXPECT_TRUE(Load("@1.0 (Beta)\r\n").Outcome.Declined);
  EXPECT_TRUE(Load("@1.0 (beta) \r\n").Outcome.Declined);
}
