// The public header's calls, as a program built on the core uses them: files of every kind
// opened and read game by game, conditions and ranges, a seek by the index, the index's
// volumes, one volume read by its entry, a pack read back, and damage told by its status.
#include "core/vorlane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/compressed_files.h"
#include "support/test_archive.h"
#include "support/test_files.h"

namespace {

// Two PGN inputs; packed apart and joined they make a file of two volumes: games 1-3, 4-5.
const std::string PgnA =
    "[Event \"a\"]\n[White \"Ann\"]\n[Result \"1-0\"]\n\n"
    "1. e4 { [%clk 0:03:00] [%eval 0.3] } e5 { [%clk 0:02:58] } 2. Nf3 1-0\n\n"
    "[Event \"b\"]\n[White \"Bob\"]\n[Result \"0-1\"]\n\n1. d4 (1. c4) d5 0-1\n\n"
    "[Event \"c\"]\n[White \"Ann\"]\n[Result \"*\"]\n\n1. c4 *\n";
const std::string PgnB =
    "[Event \"d\"]\n[White \"Cid\"]\n[Result \"1/2-1/2\"]\n\n1. e4 e5 1/2-1/2\n\n"
    "[Event \"e\"]\n[White \"Ann\"]\n[Result \"1-0\"]\n\n1. f4 1-0\n";

// PGN packed by the public pack, its volumes written one after the other.
std::string Packed(const std::string& Pgn, vorlane::PackEnd* EndOut = nullptr,
                   std::vector<vorlane::RejectedGame>* Rejects = nullptr) {
  TextFile In, Out;
  std::string Bytes;
  OpenMemoryView(In, Pgn);
  OpenMemorySink(Out, Bytes);
  vorlane::PackHooks Hooks;
  Hooks.WriteVolume = [&](std::vector<std::string>& Pieces, int32_t Count, int32_t, int) {
    return bool(vorlane::WriteVolume(Pieces, Count, Out));
  };
  Hooks.Reject = [&](const vorlane::RejectedGame& Why, std::string_view) {
    if (Rejects) Rejects->push_back(Why);
    return true;
  };
  vorlane::PackOptions Options;
  Options.KeepLayout = true;
  const vorlane::PackEnd End = vorlane::Pack(In, Options, Hooks);
  if (EndOut) *EndOut = End;
  CloseFile(Out);
  CloseFile(In);
  return Bytes;
}

const std::string Plain = Packed(PgnA) + Packed(PgnB);
const std::string Archive = TestArchive(Plain, PgnA + PgnB, false);

struct ReadRec {
  std::vector<vorlane::Game> Games;
  vorlane::UnpackEnd End;
};

ReadRec ReadAll(vorlane::Reader& R) {
  ReadRec Out;
  vorlane::Game G;
  while (R.Next(G)) Out.Games.push_back(G);
  Out.End = R.End();
  return Out;
}

ReadRec ReadFile(const std::string& Path, const vorlane::ReadOptions& Options = {}) {
  vorlane::Reader R;
  EXPECT_EQ(R.Open(Path, Options), vorlane::OpenStatus::Ok) << Path;
  return ReadAll(R);
}

std::string Events(const std::vector<vorlane::Game>& Games) {
  std::string S;
  for (const vorlane::Game& G : Games) {
    for (const vorlane::Tag& T : G.Tags)
      if (T.Name == "Event") S += T.Value;
    S += std::to_string(G.Number);
  }
  return S;
}

std::string Words(const vorlane::UnpackEnd& E) { return vorlane::UnpackEndWords(E, 0, 0); }

struct Files {
  TempDir Dir;
  std::string PlainPath = Dir / "games.vrz";
  std::string ZstdPath = Dir / "games.vrz.zst";
  std::string ArchivePath = Dir / "archive.vrz.zst";
  Files() {
    WriteWholeFile(PlainPath, Plain);
    WriteWholeFile(ZstdPath, Compressed(StreamKind::Zstd, Plain));
    WriteWholeFile(ArchivePath, Archive);
  }
};

TEST(VorlaneReader, EveryKindGivesTheSameGamesInOrder) {
  Files F;
  const struct {
    std::string Path;
    vorlane::PackedKind Kind;
  } cases[] = {
      {F.PlainPath, vorlane::PackedKind::Packed},
      {F.ZstdPath, vorlane::PackedKind::Zstd},
      {F.ArchivePath, vorlane::PackedKind::Archive},
  };
  for (const auto& c : cases) {
    for (int Threads : {1, 4}) {
      vorlane::ReadOptions O;
      O.Threads = Threads;
      vorlane::Reader R;
      ASSERT_EQ(R.Open(c.Path, O), vorlane::OpenStatus::Ok);
      EXPECT_EQ(R.Kind(), c.Kind) << c.Path;
      const ReadRec Got = ReadAll(R);
      EXPECT_TRUE(Got.End) << c.Path << ": " << Words(Got.End);
      EXPECT_EQ(Events(Got.Games), "a1b2c3d4e5") << c.Path << " -T " << Threads;
      // The layout is kept: the games' texts are the PGN that was packed, byte for byte.
      std::string Joined;
      for (const vorlane::Game& G : Got.Games) Joined += G.Pgn;
      EXPECT_NE(Joined.find("1. d4 (1. c4) d5 0-1"), std::string::npos) << Joined;
    }
  }
}

TEST(VorlaneReader, TagsInOrderAndTheMainLineWithClocksAndEvaluations) {
  Files F;
  const ReadRec Got = ReadFile(F.ArchivePath);
  ASSERT_EQ(Got.Games.size(), 5u);
  const vorlane::Game& A = Got.Games[0];
  ASSERT_EQ(A.Tags.size(), 3u);
  EXPECT_EQ(A.Tags[0].Name + A.Tags[1].Name + A.Tags[2].Name, "EventWhiteResult");
  EXPECT_EQ(A.Tags[1].Value, "Ann");
  EXPECT_EQ(A.Moves, (std::vector<std::string>{"e4", "e5", "Nf3"}));
  EXPECT_EQ(A.Clocks, (std::vector<std::string>{"0:03:00", "0:02:58", ""}));
  EXPECT_EQ(A.Evals, (std::vector<std::string>{"0.3", "", ""}));
  // The variation is no move of the main line.
  EXPECT_EQ(Got.Games[1].Moves, (std::vector<std::string>{"d4", "d5"}));
}

TEST(VorlaneReader, ConditionsAndRangesTakeTheirGames) {
  Files F;
  const auto Where = [](const char* Text) {
    QueryFilter Q;
    QueryCondition C;
    EXPECT_EQ(ParseQueryCondition(Text, C), "");
    Q.All.push_back(C);
    return Q;
  };
  const struct {
    const char* Name;
    QueryFilter Filter;
    uint64_t First, Last;
    std::string Events;
  } cases[] = {
      {"a condition, numbers not counted", Where("White=Ann"), 0, 0, "a0c0e0"},
      {"a range within one volume", {}, 2, 3, "b2c3"},
      {"a range across the volumes", {}, 3, 4, "c3d4"},
      {"from a game to the last", {}, 4, 0, "d4e5"},
  };
  for (const std::string& Path : {F.PlainPath, F.ArchivePath, F.ZstdPath})
    for (const auto& c : cases) {
      vorlane::ReadOptions O;
      O.Where = c.Filter;
      O.FirstGame = c.First;
      O.LastGame = c.Last;
      const ReadRec Got = ReadFile(Path, O);
      EXPECT_TRUE(Got.End) << c.Name << " " << Path << ": " << Words(Got.End);
      EXPECT_EQ(Events(Got.Games), c.Events) << c.Name << " " << Path;
    }
}

// Volume 1's frame is damaged: reading from the start meets it, a seek past it never does.
TEST(VorlaneReader, SeekDecodesOnlyTheVolumeThatHoldsTheGame) {
  Files F;
  vorlane::Reader Probe;
  ASSERT_EQ(Probe.Open(F.ArchivePath, {}), vorlane::OpenStatus::Ok);
  vorlane::ArchiveTail Tail;
  ASSERT_EQ(Probe.Volumes(Tail), vorlane::TailStatus::Ok);
  std::string Damaged = Archive;
  Damaged[Tail.Volumes[0].Offset + Tail.Volumes[0].FrameBytes / 2] ^= 0x55;
  WriteWholeFile(F.ArchivePath, Damaged);

  const ReadRec Whole = ReadFile(F.ArchivePath);
  EXPECT_EQ(Whole.End.End.Outcome, PassOutcome::Damaged);
  EXPECT_EQ(Whole.End.FaultVolume, 1u);
  EXPECT_EQ(Words(Whole.End).rfind("volume 1: ", 0), 0u) << Words(Whole.End);

  vorlane::Reader R;
  ASSERT_EQ(R.Open(F.ArchivePath, {}), vorlane::OpenStatus::Ok);
  ASSERT_TRUE(R.Seek(4));
  const ReadRec After = ReadAll(R);
  EXPECT_TRUE(After.End) << Words(After.End);
  EXPECT_EQ(Events(After.Games), "d4e5");
  // A plain file has no index: the seek reads on from its start.
  vorlane::Reader P;
  ASSERT_EQ(P.Open(F.PlainPath, {}), vorlane::OpenStatus::Ok);
  vorlane::Game G;
  ASSERT_TRUE(P.Next(G));
  ASSERT_TRUE(P.Seek(5));
  EXPECT_EQ(Events(ReadAll(P).Games), "e5");
  // Past the last game the reading ends with its status; game 0, and a game under a
  // condition (whose games are not counted), are refused.
  ASSERT_TRUE(P.Seek(9));
  const ReadRec Beyond = ReadAll(P);
  EXPECT_TRUE(Beyond.Games.empty());
  EXPECT_TRUE(Beyond.End.RangeBeyond);
  EXPECT_FALSE(P.Seek(0));
  vorlane::ReadOptions Where;
  ASSERT_EQ(ParseQueryCondition("White=Ann", Where.Where.All.emplace_back()), "");
  vorlane::Reader C;
  ASSERT_EQ(C.Open(F.ArchivePath, Where), vorlane::OpenStatus::Ok);
  EXPECT_FALSE(C.Seek(2));
  EXPECT_TRUE(C.End().RangeBeyond);
  EXPECT_FALSE(C.Next(G));
}

TEST(VorlaneIndex, VolumesFromTheTailAndOneVolumeReadByItsEntry) {
  Files F;
  vorlane::Reader R;
  ASSERT_EQ(R.Open(F.ArchivePath, {}), vorlane::OpenStatus::Ok);
  vorlane::ArchiveTail Tail;
  ASSERT_EQ(R.Volumes(Tail), vorlane::TailStatus::Ok);
  ASSERT_EQ(Tail.Volumes.size(), 2u);
  EXPECT_EQ(Tail.Games, 5u);
  EXPECT_EQ(Tail.PgnBytes, PgnA.size() + PgnB.size());
  const struct {
    uint32_t Number;
    uint64_t FirstGame;
    uint32_t Games;
    size_t PackedBytes;
  } want[] = {{1, 1, 3, Packed(PgnA).size()}, {2, 4, 2, Packed(PgnB).size()}};
  uint64_t Offset = OpeningFrameBytes;  // the frames follow the opening frame, one by one
  for (size_t I = 0; I < 2; ++I) {
    const vorlane::VolumeInfo& V = Tail.Volumes[I];
    EXPECT_EQ(V.Number, want[I].Number);
    EXPECT_EQ(V.FirstGame, want[I].FirstGame);
    EXPECT_EQ(V.Games, want[I].Games);
    EXPECT_EQ(V.PackedBytes, want[I].PackedBytes);
    EXPECT_EQ(V.Offset, Offset);
    EXPECT_EQ(Crc32(std::string_view(Archive).substr(V.Offset, V.FrameBytes)), V.FrameCrc);
    Offset += V.FrameBytes;
  }
  // The same volume, its frame alone read: the games of volume 2, numbered in the file.
  std::vector<vorlane::Game> Games;
  const vorlane::UnpackEnd End = vorlane::ReadVolume(
      F.ArchivePath, Tail.Volumes[1], {}, [&](vorlane::Game&& G) { Games.push_back(G); });
  EXPECT_TRUE(End) << Words(End);
  EXPECT_EQ(Events(Games), "d4e5");
  // An entry that does not match its frame is told, with the volume's number.
  vorlane::VolumeInfo Wrong = Tail.Volumes[1];
  Wrong.FrameCrc ^= 1;
  const vorlane::UnpackEnd Bad =
      vorlane::ReadVolume(F.ArchivePath, Wrong, {}, [](vorlane::Game&&) {});
  EXPECT_EQ(Bad.Fault, ArchiveFault::FrameCrc);
  EXPECT_EQ(Words(Bad), "volume 2: CRC-32 does not match the index");
  // Neither a plain file nor zstd frames have an index.
  for (const std::string& Path : {F.PlainPath, F.ZstdPath}) {
    vorlane::Reader P;
    ASSERT_EQ(P.Open(Path, {}), vorlane::OpenStatus::Ok);
    EXPECT_EQ(P.Volumes(Tail), vorlane::TailStatus::NotAnArchive) << Path;
  }
}

TEST(VorlanePack, ThePackReadsBackAndSetsAsideWhatCannotBePacked) {
  // A game with a stray closing bracket is set aside, with the number of the line that holds it.
  const std::string Pgn = PgnA + "\n[Event \"x\"]\n\n1. e4 ) 1-0\n\n" + PgnB;
  vorlane::PackEnd End;
  std::vector<vorlane::RejectedGame> Rejects;
  const std::string Bytes = Packed(Pgn, &End, &Rejects);
  EXPECT_TRUE(End);
  EXPECT_EQ(End.Read.Games, 5);
  EXPECT_EQ(End.Read.BytesRead, Pgn.size());
  ASSERT_EQ(Rejects.size(), 1u);
  EXPECT_EQ(Rejects[0].LineNo, std::count(PgnA.begin(), PgnA.end(), '\n') + 4);
  EXPECT_EQ(Rejects[0].Reason, "Closing bracket with nothing open");
  EXPECT_EQ(Bytes.rfind(std::string(VersionTag) + "\r\n", 0), 0u);
  TempDir Dir;
  WriteWholeFile(Dir / "p.vrz", Bytes);
  EXPECT_EQ(Events(ReadFile(Dir / "p.vrz").Games), "a1b2c3d4e5");
}

// An archive written volume by volume: the same bytes for any workers, read back whole, and
// a write that fails stops it, and says it was no frame's fault.
TEST(VorlaneArchiveWriter, WritesAnArchiveThatReadsBack) {
  const auto Write = [](int Workers, int FailAt, bool* Stopped) {
    std::string Bytes;
    int Writes = 0;
    ArchiveWriter W(Workers, DefaultArchiveLevel, [&](std::string_view Frame) {
      if (++Writes == FailAt) return false;
      Bytes += Frame;
      return true;
    });
    for (const std::string& Pgn : {PgnA, PgnB}) {
      // The volume's records, as the pack hands them: the plain volume past its version line.
      std::vector<std::string> Pieces{Packed(Pgn).substr(VersionTagLen + 2)};
      const uint32_t Games = Pgn == PgnA ? 3 : 2;
      if (!W.Add(Pieces, Games)) {
        if (Stopped) *Stopped = W.FrameFault == FrameStatus::Made;
        return Bytes;
      }
    }
    const uint32_t Crc = Crc32(PgnA + PgnB);
    const bool Finished = W.Finish(PgnA.size() + PgnB.size(), &Crc);
    if (Stopped) *Stopped = !Finished && W.FrameFault == FrameStatus::Made;
    return Bytes;
  };
  const std::string One = Write(1, 0, nullptr);
  EXPECT_EQ(Write(4, 0, nullptr), One);
  EXPECT_EQ(One.rfind(OpeningFrame(), 0), 0u);
  TempDir Dir;
  WriteWholeFile(Dir / "w.vrz.zst", One);
  vorlane::Reader R;
  ASSERT_EQ(R.Open(Dir / "w.vrz.zst", {}), vorlane::OpenStatus::Ok);
  vorlane::ArchiveTail Tail;
  ASSERT_EQ(R.Volumes(Tail), vorlane::TailStatus::Ok);
  EXPECT_EQ(Tail.Volumes.size(), 2u);
  const ReadRec Got = ReadAll(R);
  EXPECT_TRUE(Got.End) << Words(Got.End);
  EXPECT_EQ(Events(Got.Games), "a1b2c3d4e5");
  std::string Joined;
  for (const vorlane::Game& G : Got.Games) Joined += G.Pgn;
  EXPECT_EQ(Joined, PgnA + PgnB);  // the PGN's CRC-32 in the index held
  // The opening frame, a volume's frame, the index: each write may fail.
  for (int FailAt : {1, 2, 4}) {
    bool Stopped = false;
    Write(1, FailAt, &Stopped);
    EXPECT_TRUE(Stopped) << FailAt;
  }
}

TEST(VorlaneStatus, DamagedInputEndsWithItsStatusAndWords) {
  TempDir Dir;
  std::string NulInLine = Plain;
  NulInLine[NulInLine.find("\r\n") + 3] = '\0';
  const struct {
    const char* Name;
    std::string Bytes;
    PassOutcome Outcome;
    std::string Words;  // empty: any words
  } cases[] = {
      {"not packed", PgnA, PassOutcome::Damaged, "not a packed file"},
      {"empty", "", PassOutcome::Damaged, ""},
      {"a NUL inside a packed line", NulInLine, PassOutcome::Damaged, ""},
      {"an archive cut short", Archive.substr(0, Archive.size() - 30), PassOutcome::Damaged,
       "file cut short since it was written"},
      {"an archive cut in its opening frame", Archive.substr(0, 10), PassOutcome::Damaged, ""},
  };
  for (const auto& c : cases) {
    WriteWholeFile(Dir / "in", c.Bytes);
    const ReadRec Got = ReadFile(Dir / "in");
    EXPECT_EQ(Got.End.End.Outcome, c.Outcome) << c.Name;
    EXPECT_FALSE(Words(Got.End).empty()) << c.Name;
    if (!c.Words.empty()) {
      EXPECT_EQ(Words(Got.End), c.Words) << c.Name;
    }
  }
  vorlane::Reader R;
  EXPECT_EQ(R.Open(Dir / "absent", {}), vorlane::OpenStatus::OpenFailed);
  EXPECT_NE(R.SysError, 0);
}

TEST(VorlaneStatus, UnsoundOptionsAreRefusedBeforeAnythingIsRead) {
  QueryFilter Some;
  Some.All.emplace_back();
  const struct {
    QueryFilter Where;
    uint64_t First, Last;
    int Threads;
    std::string Error;
  } cases[] = {
      {Some, 1, 2, 0, "games and where cannot be given together"},
      {{}, 0, 2, 0, "games are counted from 1"},
      {{}, 3, 2, 0, "a range of games ends before it begins"},
      {{}, 0, 0, -1, "threads cannot be fewer than 0"},
      {{}, 3, 0, 0, ""},
  };
  for (const auto& c : cases) {
    vorlane::ReadOptions O;
    O.Where = c.Where;
    O.FirstGame = c.First;
    O.LastGame = c.Last;
    O.Threads = c.Threads;
    EXPECT_EQ(vorlane::ReadOptionsError(O), c.Error);
    if (!c.Error.empty()) {
      vorlane::Reader R;
      EXPECT_EQ(R.Open("/nonexistent", O), vorlane::OpenStatus::BadOptions) << c.Error;
    }
  }
}

TEST(VorlaneKind, FirstBytesTellTheKind) {
  const std::string Zstd = Compressed(StreamKind::Zstd, Plain);
  const struct {
    std::string Head;
    bool AtEnd;
    vorlane::PackedKind Kind;
  } cases[] = {
      {Archive, false, vorlane::PackedKind::Archive},
      {Archive.substr(0, 6), true, vorlane::PackedKind::Archive},  // cut in its opening frame
      {Archive.substr(0, 6), false, vorlane::PackedKind::Zstd},
      {Zstd, false, vorlane::PackedKind::Zstd},
      {Plain, false, vorlane::PackedKind::Packed},
      {PgnA, false, vorlane::PackedKind::Packed},  // the unpack tells it is none
  };
  for (const auto& c : cases)
    EXPECT_EQ(vorlane::PackedKindOf(c.Head, c.AtEnd), c.Kind) << c.Head.size() << " " << c.AtEnd;
}

}  // namespace
