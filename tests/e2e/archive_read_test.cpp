// Archives through the command line: -d, -t and -l of archives, of zstd frames holding a
// packed file and of joined archives; damage found however it falls; ranges of games; the
// same bytes for every thread count.
#include <gtest/gtest.h>
#include <zstd.h>

#include <random>
#include <string>
#include <vector>

#include "core/archive/archive_format.h"
#include "support/program_run.h"
#include "support/test_archive.h"
#include "support/test_files.h"

namespace {

// Three small collections packed apart and joined: a packed file of three volumes.
const char* const kSmall[] = {"clean/modern_cct2023_knockouts_eval.pgn",
                              "clean/modern_chesscom_chessgpt.pgn",
                              "clean/modern_lichess_chessgpt.pgn"};

struct Fixture {
  TempDir Dir;
  std::string Plain;   // the joined packed file
  std::string Pgn;     // what it unpacks to, its layout kept
  std::string Archive;
};

std::string Packs(const TempDir& Dir, const std::string& Corpus, const std::string& Name) {
  WriteWholeFile(Dir / Name, ReadWholeFile(CorpusFile(Corpus)));
  const ProgramRun Run = RunVorlaneWithArgs(Dir.Path, {"--plain", "-f", Name});
  EXPECT_NE(Run.ExitCode, 1) << Run.Err;
  const std::string Packed = Name.substr(0, Name.size() - 4) + ".vrz";
  const std::string Bytes = ReadWholeFile(Dir / Packed);
  std::remove((Dir / Packed).c_str());
  std::remove((Dir / Name).c_str());
  return Bytes;
}

void Make(Fixture& F, const std::vector<const char*>& Files) {
  for (size_t I = 0; I < Files.size(); ++I) F.Plain += Packs(F.Dir, Files[I], "in.pgn");
  WriteWholeFile(F.Dir / "plain.vrz", F.Plain);
  const ProgramRun Run = RunVorlaneWithArgs(F.Dir.Path, {"-dc", "plain.vrz"});
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
  F.Pgn = Run.Out;
  F.Archive = TestArchive(F.Plain, F.Pgn);
  std::remove((F.Dir / "plain.vrz").c_str());
}

std::string ZstdOf(const std::string& Bytes) {
  std::string Out(ZSTD_compressBound(Bytes.size()), '\0');
  Out.resize(ZSTD_compress(Out.data(), Out.size(), Bytes.data(), Bytes.size(), 3));
  return Out;
}

TEST(ArchiveRead, ArchivesJoinedArchivesAndZstdFramesUnpackTestAndList) {
  REQUIRE_CORPUS();
  Fixture F;
  Make(F, {kSmall[0], kSmall[1], kSmall[2]});
  const struct {
    const char* Name;
    std::string Bytes;
    std::string Pgn;
  } Cases[] = {
      {"archive", F.Archive, F.Pgn},
      {"joined archives", F.Archive + F.Archive, F.Pgn + F.Pgn},
      {"zstd frames of a packed file", ZstdOf(F.Plain), F.Pgn},
  };
  for (const auto& C : Cases) {
    WriteWholeFile(F.Dir / "g.vrz.zst", C.Bytes);
    ProgramRun Run = RunVorlaneWithArgs(F.Dir.Path, {"-t", "g.vrz.zst"});
    EXPECT_EQ(Run.ExitCode, 0) << C.Name << ": " << Run.Err;
    EXPECT_EQ(Run.Out + Run.Err, "") << C.Name;
    Run = RunVorlaneWithArgs(F.Dir.Path, {"-d", "g.vrz.zst"});
    EXPECT_EQ(Run.ExitCode, 0) << C.Name << ": " << Run.Err;
    EXPECT_EQ(ReadWholeFile(F.Dir / "g.pgn"), C.Pgn) << C.Name;  // NAME.vrz.zst -> NAME.pgn
    std::remove((F.Dir / "g.pgn").c_str());
    // Through a pipe, read forward.
    Run = RunVorlaneWithArgs(F.Dir.Path, {"-dc"}, C.Bytes);
    EXPECT_EQ(Run.ExitCode, 0) << C.Name << ": " << Run.Err;
    EXPECT_TRUE(Run.Out == C.Pgn) << C.Name;
  }
}

// -l of an archive reads its index alone: the sizes it gives are the index's and the file's,
// and a volume damaged where only the unpack looks still lists.
TEST(ArchiveRead, ListingReadsTheIndexAlone) {
  REQUIRE_CORPUS();
  Fixture F;
  Make(F, {kSmall[0], kSmall[1], kSmall[2]});
  std::string Damaged = F.Archive;
  Damaged[Damaged.size() / 2] ^= 0x10;
  WriteWholeFile(F.Dir / "g.vrz.zst", Damaged);
  char Ratio[16], Row[200];
  std::snprintf(Ratio, sizeof Ratio, "%.1f%%", 100.0 * double(Damaged.size()) / double(F.Pgn.size()));
  std::snprintf(Row, sizeof Row, "%8d %13zu %13zu %7s  g.vrz.zst\n", 102, Damaged.size(),
                F.Pgn.size(), Ratio);
  ProgramRun Run = RunVorlaneWithArgs(F.Dir.Path, {"-l", "g.vrz.zst"});
  EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
  const std::string Head = "   games        packed      unpacked   ratio  name\n";
  EXPECT_EQ(Run.Out, Head + Row);
  ArchiveIndex Index;
  TestArchive(F.Plain, F.Pgn, true, &Index);
  Run = RunVorlaneWithArgs(F.Dir.Path, {"-lv", "g.vrz.zst"});
  std::string Volumes;
  uint64_t First = 1;
  for (size_t V = 0; V < Index.Volumes.size(); ++V) {
    const VolumeEntry& E = Index.Volumes[V];
    Volumes += "  volume " + std::to_string(V + 1) + ": first game " + std::to_string(First) +
               ", " + std::to_string(E.Games) + " games, " + std::to_string(E.PackedBytes) +
               " bytes packed, " + std::to_string(E.FrameBytes) + " bytes stored\n";
    First += E.Games;
  }
  EXPECT_EQ(Run.Out, Head + Row + Volumes);
  // Through a pipe the archive is read whole, and lists the same.
  Run = RunVorlaneWithArgs(F.Dir.Path, {"-lv"}, F.Archive);
  EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
  std::string PipeRow = Row;
  PipeRow.replace(PipeRow.find("g.vrz.zst"), 9, "standard input");
  EXPECT_EQ(Run.Out, Head + PipeRow + Volumes);
  Run = RunVorlaneWithArgs(F.Dir.Path, {"-t", "g.vrz.zst"});
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_EQ(Run.Err.rfind("vorlane: g.vrz.zst: volume 2: ", 0), 0u) << Run.Err;
}

// Whatever bit of the archive is wrong, or wherever it is cut, -t says so and exits 1, and
// -d leaves no output.
TEST(ArchiveRead, EveryFlippedBitAndEveryCutIsDamage) {
  REQUIRE_CORPUS();
  Fixture F;
  Make(F, {kSmall[0], kSmall[1], kSmall[2]});
  const auto Refused = [&](const std::string& Bytes, const std::string& What) {
    WriteWholeFile(F.Dir / "g.vrz.zst", Bytes);
    ProgramRun Run = RunVorlaneWithArgs(F.Dir.Path, {"-t", "g.vrz.zst"});
    EXPECT_EQ(Run.ExitCode, 1) << What;
    EXPECT_EQ(Run.Err.rfind("vorlane: g.vrz.zst: ", 0), 0u) << What << ": " << Run.Err;
    EXPECT_EQ(std::count(Run.Err.begin(), Run.Err.end(), '\n'), 1) << What << ": " << Run.Err;
    Run = RunVorlaneWithArgs(F.Dir.Path, {"-d", "g.vrz.zst"});
    EXPECT_EQ(Run.ExitCode, 1) << What;
    EXPECT_EQ(NamesIn(F.Dir.Path), std::set<std::string>{"g.vrz.zst"}) << What;
  };
  std::mt19937_64 Rng(2027);
  for (int I = 0; I < 1000; ++I) {
    const size_t Bit = size_t(Rng() % (F.Archive.size() * 8));
    std::string Flipped = F.Archive;
    Flipped[Bit / 8] = char(Flipped[Bit / 8] ^ (1 << (Bit % 8)));
    Refused(Flipped, "bit " + std::to_string(Bit));
  }
  // Every frame boundary, and lengths between them.
  ArchiveIndex Index;
  TestArchive(F.Plain, F.Pgn, true, &Index);
  std::vector<size_t> Cuts = {0, 3, OpeningFrameBytes};
  for (const VolumeEntry& E : Index.Volumes) Cuts.push_back(Cuts.back() + E.FrameBytes);
  Cuts.push_back(Cuts.back() + IndexFrameBytes(Index.Volumes.size()));
  Cuts.push_back(F.Archive.size() - 1);
  for (size_t Len = 1; Len < F.Archive.size(); Len += 1 + Len / 8) Cuts.push_back(Len);
  for (const size_t Len : Cuts) Refused(F.Archive.substr(0, Len), "cut " + std::to_string(Len));
  // A whole archive and a part cut anywhere after it.
  for (const size_t Len : {size_t(1), OpeningFrameBytes, OpeningFrameBytes + 100})
    Refused(F.Archive + F.Archive.substr(0, Len), "joined, cut " + std::to_string(Len));
}

// Each kind of damage in the words -t says it, naming the volume it lies in.
TEST(ArchiveRead, DamageIsToldByItsVolume) {
  REQUIRE_CORPUS();
  Fixture F;
  Make(F, {kSmall[0], kSmall[1], kSmall[2]});
  ArchiveIndex Index;
  TestArchive(F.Plain, F.Pgn, true, &Index);
  const std::string Body = F.Archive.substr(0, F.Archive.size() - IndexFrames(Index).size());
  const auto With = [&](auto Change) {
    ArchiveIndex I = Index;
    Change(I);
    return Body + IndexFrames(I);
  };
  // The second volume's packed bytes damaged before they were put in their frame: told as
  // the plain packed file's own damage is, at the same volume, game and byte.
  const std::vector<std::string_view> Volumes = PlainVolumes(F.Plain);
  std::string Plain = F.Plain;
  Plain[Plain.find("\r\n", Volumes[0].size() + Volumes[1].size() / 2) + 2] = '\n';
  WriteWholeFile(F.Dir / "g.vrz", Plain);
  const ProgramRun PlainRun = RunVorlaneWithArgs(F.Dir.Path, {"-t", "g.vrz"});
  const std::string PlainErr = PlainRun.Err.substr(std::string("vorlane: g.vrz: ").size());
  ASSERT_EQ(PlainErr.rfind("volume 2, game ", 0), 0u) << PlainRun.Err;
  const struct {
    const char* Name;
    std::string Bytes;
    std::string Err;
  } Cases[] = {
      {"games", With([](ArchiveIndex& I) { ++I.Volumes[1].Games; }),
       "volume 2: games do not match the index"},
      {"CRC-32", With([](ArchiveIndex& I) { I.Volumes[2].FrameCrc ^= 1; }),
       "volume 3: CRC-32 does not match the index"},
      {"the PGN", With([](ArchiveIndex& I) { I.PgnCrc ^= 1; }),
       "unpacked PGN does not match the index's CRC-32"},
      {"a cut", F.Archive.substr(0, F.Archive.size() - 1), "file cut short since it was written"},
      {"the index", F.Archive.substr(0, F.Archive.size() - 80) + "x" +
                        F.Archive.substr(F.Archive.size() - 79),
       "archive index damaged"},
      {"packed bytes", TestArchive(Plain, F.Pgn), PlainErr.substr(0, PlainErr.size() - 1)},
  };
  for (const auto& C : Cases) {
    WriteWholeFile(F.Dir / "g.vrz.zst", C.Bytes);
    const ProgramRun Run = RunVorlaneWithArgs(F.Dir.Path, {"-t", "g.vrz.zst"});
    EXPECT_EQ(Run.ExitCode, 1) << C.Name;
    EXPECT_EQ(Run.Err, "vorlane: g.vrz.zst: " + C.Err + "\n") << C.Name;
  }
}

// The PGN's games, cut where each begins: game G's bytes run to the next one's first byte
// (the first from the file's start).
std::vector<size_t> GameStarts(const std::string& Pgn, const std::string& Before) {
  std::vector<size_t> Starts{0};
  for (size_t At = Pgn.find(Before + "[Event ", 1); At != std::string::npos;
       At = Pgn.find(Before + "[Event ", At + 1))
    Starts.push_back(At + Before.size());
  Starts.push_back(Pgn.size());
  return Starts;
}

TEST(ArchiveRead, AGameRangeWritesThoseGamesAlone) {
  REQUIRE_CORPUS();
  Fixture F;
  Make(F, {kSmall[0], kSmall[1], kSmall[2]});
  WriteWholeFile(F.Dir / "g.vrz.zst", F.Archive);
  WriteWholeFile(F.Dir / "g.vrz", F.Plain);
  const std::vector<size_t> Starts = GameStarts(F.Pgn, "\n");
  ASSERT_EQ(Starts.size(), 103u);
  const ProgramRun Whole = RunVorlaneWithArgs(F.Dir.Path, {"-dc", "--canonical", "g.vrz"});
  std::vector<size_t> Canonical = GameStarts(Whole.Out, "\r\n\r\n");
  Canonical[0] = 2;  // after the opening empty line
  ASSERT_EQ(Canonical.size(), 103u);
  // Volumes hold games 1-29, 30-52 and 53-102.
  const std::pair<int, int> Ranges[] = {{1, 1}, {29, 29}, {29, 30}, {30, 52}, {52, 53},
                                        {1, 102}, {102, 102}, {10, 80}};
  for (const auto& [A, B] : Ranges) {
    const std::string Arg = A == B ? "--game=" + std::to_string(A)
                                   : "--games=" + std::to_string(A) + "-" + std::to_string(B);
    const std::string Laid = F.Pgn.substr(Starts[A - 1], Starts[B] - Starts[A - 1]);
    const std::string Std =
        "\r\n" + Whole.Out.substr(Canonical[A - 1], Canonical[B] - Canonical[A - 1]);
    for (const char* Input : {"g.vrz.zst", "g.vrz", "-"}) {
      const std::string Stdin = std::string(Input) == "-" ? F.Archive : "";
      ProgramRun Run = RunVorlaneWithArgs(F.Dir.Path, {"-dc", Arg, Input}, Stdin);
      EXPECT_EQ(Run.ExitCode, 0) << Arg << " " << Input << ": " << Run.Err;
      EXPECT_TRUE(Run.Out == Laid) << Arg << " " << Input;
      Run = RunVorlaneWithArgs(F.Dir.Path, {"-dc", "--canonical", Arg, Input}, Stdin);
      EXPECT_TRUE(Run.Out == Std) << Arg << " " << Input;
    }
  }
  const struct {
    const char* Arg;
    const char* Message;
  } Beyond[] = {{"--game=103", "no game 103"}, {"--games=100-200", "no games 100-200"}};
  for (const auto& C : Beyond) {
    for (const char* Input : {"g.vrz.zst", "g.vrz"}) {
      const ProgramRun Run = RunVorlaneWithArgs(F.Dir.Path, {"-d", "-o", "out.pgn", C.Arg, Input});
      EXPECT_EQ(Run.ExitCode, 1);
      EXPECT_EQ(Run.Err, "vorlane: " + std::string(Input) + ": " + C.Message +
                             ": the file holds 102 games\n");
      EXPECT_FALSE(PathExists(F.Dir / "out.pgn"));
    }
  }
}

// A collection of several full volumes unpacks to the same bytes on any number of threads.
TEST(ArchiveRead, EveryThreadCountWritesTheSameBytes) {
  REQUIRE_CORPUS();
  Fixture F;
  Make(F, {"clean/chesslablab_Carlsen.pgn"});
  ASSERT_GT(PlainVolumes(F.Plain).size(), 1u);
  WriteWholeFile(F.Dir / "g.vrz.zst", F.Archive);
  for (const char* Threads : {"-T1", "-T2", "-T5", "-T0"}) {
    for (const char* Layout : {"--canonical", "-k"}) {
      const ProgramRun Run =
          RunVorlaneWithArgs(F.Dir.Path, {"-d", "-f", Threads, Layout, "g.vrz.zst"});
      EXPECT_EQ(Run.ExitCode, 0) << Threads << ": " << Run.Err;
      const std::string Got = ReadWholeFile(F.Dir / "g.pgn");
      if (std::string(Layout) == "-k") {
        EXPECT_TRUE(Got == F.Pgn) << Threads;
      } else {
        const ProgramRun Ref = RunVorlaneWithArgs(F.Dir.Path, {"-dc", "--canonical"}, F.Plain);
        EXPECT_TRUE(Got == Ref.Out) << Threads;
      }
    }
  }
}

// A long game takes several records: a range counts games, not records, wherever it ends.
TEST(ArchiveRead, ARangeCountsLongGamesAsOne) {
  std::string Pgn;
  for (int G = 1; G <= 6; ++G) {
    Pgn += "[Event \"g" + std::to_string(G) + "\"]\n[Result \"1-0\"]\n\n";
    // Games 2 and 5 pass one record's limit: a comment of its own after every move.
    for (int K = 0; K < (G % 3 == 2 ? 1200 : 2); ++K)
      Pgn += (K % 2 ? "e5 {reply " : "e4 {note ") + std::to_string(K) + "} ";
    Pgn += "1-0\n\n";
  }
  TempDir Dir;
  WriteWholeFile(Dir / "a.pgn", Pgn);
  ASSERT_EQ(RunVorlaneWithArgs(Dir.Path, {"--plain", "a.pgn"}).ExitCode, 0);
  WriteWholeFile(Dir / "a.vrz.zst", TestArchive(ReadWholeFile(Dir / "a.vrz"), Pgn));
  const std::vector<size_t> Starts = GameStarts(Pgn, "\n");
  ASSERT_EQ(Starts.size(), 7u);
  for (int A = 1; A <= 6; ++A)
    for (int B = A; B <= 6; ++B) {
      const std::string Arg = "--games=" + std::to_string(A) + "-" + std::to_string(B);
      for (const char* Input : {"a.vrz.zst", "a.vrz"}) {
        const ProgramRun Run = RunVorlaneWithArgs(Dir.Path, {"-dc", Arg, Input});
        EXPECT_EQ(Run.ExitCode, 0) << Arg << " " << Input << ": " << Run.Err;
        EXPECT_TRUE(Run.Out == Pgn.substr(Starts[A - 1], Starts[B] - Starts[A - 1]))
            << Arg << " " << Input;
      }
    }
}

// The menu's unpack pass reads an archive, or zstd frames of a packed file, as the packed
// file it holds: the same screens and output; a damaged archive ends on the i/o error screen.
TEST(ArchiveRead, TheMenuUnpacksAnArchiveAsItsPackedFile) {
  std::string Packed = "@1.0 (beta)\r\n";
  for (int G = 0; G < 120; ++G) Packed += "\xF9\x03\x82\xFB\x05\r\n\x08\x09\x27\r\n";
  const std::string Archive = TestArchive(Packed, "");
  std::string Damaged = Archive;
  Damaged[Damaged.size() / 3] ^= 1;
  TempDir Plain;
  WriteWholeFile(Plain / "trial.vrz", Packed);
  const ProgramRun Want = RunVorlane(Plain.Path, "1 u\n\n\n");
  ASSERT_EQ(Want.ExitCode, 0);
  for (const std::string& Bytes : {Archive, ZstdOf(Packed)}) {
    TempDir Dir;
    WriteWholeFile(Dir / "trial.vrz", Bytes);
    const ProgramRun Run = RunVorlane(Dir.Path, "1 u\n\n\n");
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(AfterMenu(Run.Out), AfterMenu(Want.Out));
    EXPECT_EQ(ReadWholeFile(Dir / "trialout.txt"), ReadWholeFile(Plain / "trialout.txt"));
  }
  TempDir Dir;
  WriteWholeFile(Dir / "trial.vrz", Damaged);
  const ProgramRun Run = RunVorlane(Dir.Path, "1 u\n\n\n");
  EXPECT_NE(AfterMenu(Run.Out).find("unexpected i/o error: 110"), std::string::npos) << Run.Out;
}

}  // namespace
