// Unpacking archives: the same bytes as the plain packed file's unpack for every worker
// count, every check of the index enforced, every cut found, and ranges of games.
#include "core/unpacker/unpack_archive.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "core/codec/unpack_fixture.h"
#include "core/codec/unpack_work_rec.h"
#include "support/test_archive.h"
#include "core/unpacker/unpack_stream.h"
#include "core/unpacker/unpack_volume.h"

namespace {

// Packed volumes are built in memory, wrapped into archives by TestArchive, and unpacked by
// Forward or Range into a string. The expected text comes from PlainUnpack, which runs the same
// packed bytes through UnpackStream, so the archive code is measured against a separate path. The
// damage tests change the index or the archive's bytes and look at the fault told; the range tests
// compare with a volume built of just the wanted games.
const std::string Version = "@1.0 (beta)\r\n";

// A tag line and a move line, each ended by CR LF. The number in the Event tag makes each game's
// text its own, so a lost, doubled or misplaced game shows in a plain string comparison.
std::string Game(int G) {
  return PackedTags("[Event \"G" + std::to_string(G) + "\"] [Result \"1-0\"]") + "\r\n" +
         PackedMoves(G % 2 ? "e4 e5 Nf3 1-0" : "d4 d5 c4 1-0") + "\r\n";
}

// Each volume opens with its own version line, so volumes can simply be joined into a longer
// packed file. Volume(4, 5) holds games 4 to 8.
std::string Volume(int First, int Games) {
  std::string V = Version;
  for (int G = First; G < First + Games; ++G) V += Game(G);
  return V;
}

// Volumes of 3, 5 and 2 games: games 1-3, 4-8, 9-10.
const std::string Packed = Volume(1, 3) + Volume(4, 5) + Volume(9, 2);

struct RunRec {
  ArchiveUnpackEnd A;
  std::string Pgn;
};

// Pgn is copied into the result only after Out is closed, so that it includes anything closing
// still writes. Archive may be a temporary, since it lives until this call returns.
RunRec Forward(const std::string& Archive, int Workers, const ArchiveUnpackHooks& Hooks = {}) {
  TextFile In, Out;
  std::string Pgn;
  OpenMemoryView(In, Archive);
  OpenMemorySink(Out, Pgn);
  RunRec R;
  R.A = UnpackArchive(In, Out, Workers, Hooks);
  CloseFile(Out);
  CloseFile(In);
  R.Pgn = Pgn;
  return R;
}

// One worker makes the reference text. A failed unpack is reported here but does not stop the
// test, so a comparison failing after it may be only a consequence.
std::string PlainUnpack(const std::string& Plain, bool KeepLayout) {
  TextFile In, Out;
  std::string Pgn;
  OpenMemoryView(In, Plain);
  OpenMemorySink(Out, Pgn);
  UnpackStreamHooks H;
  H.KeepLayout = KeepLayout;
  EXPECT_TRUE(UnpackStream(In, Out, 1, H));
  CloseFile(Out);
  CloseFile(In);
  return Pgn;
}

TEST(UnpackArchive, GivesThePlainFilesPgnForEveryWorkerCount) {
  for (const bool Keep : {false, true}) {
    const std::string Want = PlainUnpack(Packed, Keep);
    // The index carries the CRC-32 and length of the PGN given here, so it must be the text of the
    // layout being unpacked.
    const std::string Archive = TestArchive(Packed, Want);
    // With three volumes, these counts cover fewer workers than volumes, as many, and more.
    for (const int Workers : {1, 2, 3, 8}) {
      ArchiveUnpackHooks H;
      H.KeepLayout = Keep;
      const RunRec R = Forward(Archive, Workers, H);
      EXPECT_TRUE(R.A.End) << Workers << " " << int(R.A.Fault);
      EXPECT_EQ(R.Pgn, Want) << Workers;
      EXPECT_EQ(R.A.End.Games, 10);
      // BytesRead counts the archive with its index, WholeBytes the PGN written.
      EXPECT_EQ(R.A.End.BytesRead, Archive.size());
      EXPECT_EQ(R.A.End.WholeBytes, Want.size());
    }
  }
}

// Laid out, each part gives its own PGN, as it unpacks alone (whose CRC-32 its index gives);
// in the standard layout the games of all parts follow one opening empty line.
TEST(UnpackArchive, JoinedArchivesGiveEachPartsPgnInTurn) {
  const std::string B = Volume(20, 4);
  for (const bool Keep : {false, true}) {
    const std::string Joined = TestArchive(Packed, PlainUnpack(Packed, Keep)) +
                               TestArchive(B, PlainUnpack(B, Keep));
    ArchiveUnpackHooks H;
    H.KeepLayout = Keep;
    const RunRec R = Forward(Joined, 2, H);
    EXPECT_TRUE(R.A.End) << int(R.A.Fault);
    // Two standard unpacks joined would hold a second opening empty line, so there the packed
    // bytes are joined first and unpacked as one.
    EXPECT_EQ(R.Pgn, Keep ? PlainUnpack(Packed, true) + PlainUnpack(B, true)
                          : PlainUnpack(Packed + B, false));
  }
}

// An index that does not say what the frames hold is found, naming the volume.
TEST(UnpackArchive, AnIndexThatDoesNotMatchItsFramesIsDamage) {
  ArchiveIndex Index;
  const std::string Pgn = PlainUnpack(Packed, true);
  const std::string Archive = TestArchive(Packed, Pgn, true, &Index);
  // The index frames are the archive's last bytes; cutting them off leaves the volumes, to which a
  // changed index can be attached.
  const std::string Body = Archive.substr(0, Archive.size() - IndexFrames(Index).size());
  // Each case changes its own copy of the index and has the frames made anew from it, so the index
  // itself reads well and only disagrees with the volumes or the PGN.
  const auto With = [&](auto Change) {
    ArchiveIndex I = Index;
    Change(I);
    return Body + IndexFrames(I);
  };
  // Volume counts from 1 but I.Volumes from 0: raising Volumes[1].Games from 5 to 6 is told as
  // volume 2. A fault of the whole PGN belongs to no volume and gives 0.
  const struct {
    const char* Name;
    std::string Bytes;
    bool KeepLayout;
    ArchiveFault Fault;
    uint32_t Volume;
  } Cases[] = {
      {"games", With([](ArchiveIndex& I) { ++I.Volumes[1].Games; }), true, ArchiveFault::Games, 2},
      {"content size", With([](ArchiveIndex& I) { --I.Volumes[2].PackedBytes; }), true,
       ArchiveFault::ContentSize, 3},
      {"CRC-32", With([](ArchiveIndex& I) { I.Volumes[0].FrameCrc ^= 8; }), true,
       ArchiveFault::FrameCrc, 1},
      {"the PGN's CRC-32", With([](ArchiveIndex& I) { I.PgnCrc ^= 1; }), true,
       ArchiveFault::PgnCrc, 0},
      {"the PGN's length", With([](ArchiveIndex& I) { ++I.PgnBytes; }), true,
       ArchiveFault::PgnCrc, 0},
      // The CRC-32 is of the layout that was packed: the standard layout does not check it.
      {"the PGN's CRC-32, standard layout", With([](ArchiveIndex& I) { I.PgnCrc ^= 1; }), false,
       ArchiveFault::None, 0},
      {"no PGN CRC-32", TestArchive(Packed, "other", false), true, ArchiveFault::None, 0},
  };
  for (const auto& C : Cases) {
    ArchiveUnpackHooks H;
    H.KeepLayout = C.KeepLayout;
    for (const int Workers : {1, 3}) {
      const RunRec R = Forward(C.Bytes, Workers, H);
      EXPECT_EQ(int(R.A.Fault), int(C.Fault)) << C.Name;
      EXPECT_EQ(R.A.FaultVolume, C.Volume) << C.Name;
      EXPECT_EQ(bool(R.A.End), C.Fault == ArchiveFault::None) << C.Name;
    }
  }
}

// Every length short of the whole, and every single byte changed, ends as damage.
TEST(UnpackArchive, EveryCutAndEveryChangedByteIsFound) {
  const std::string Archive = TestArchive(Packed, PlainUnpack(Packed, true));
  // The kept layout is used because only there is the PGN's CRC-32 checked too.
  ArchiveUnpackHooks H;
  H.KeepLayout = true;
  for (size_t Len = 0; Len < Archive.size(); ++Len) {
    const RunRec R = Forward(Archive.substr(0, Len), 1, H);
    EXPECT_FALSE(R.A.End) << Len;
  }
  // The fixed seed flips the same bits in each run, so a failure can be repeated.
  std::mt19937 Rng(22);
  for (size_t At = 0; At < Archive.size(); ++At) {
    std::string Changed = Archive;
    // XOR with a single set bit guarantees that the byte really changes.
    Changed[At] = char(Changed[At] ^ (1 << (Rng() % 8)));
    const RunRec R = Forward(Changed, 1 + int(At % 3), H);
    EXPECT_FALSE(R.A.End) << At;
  }
}

// Unpacks games First to Last, both included, by one of three ways: random access through a map,
// forward through an archive, or forward through a plain packed file.
ArchiveUnpackEnd Range(const std::string& Archive, uint64_t First, uint64_t Last, bool Keep,
                       std::string& Pgn, bool RandomAccess) {
  ArchiveUnpackHooks H;
  H.KeepLayout = Keep;
  H.FirstGame = First;
  H.LastGame = Last;
  TextFile Out;
  // Callers may pass the same string twice, and the second result must not follow the first.
  Pgn.clear();
  OpenMemorySink(Out, Pgn);
  ArchiveUnpackEnd A;
  if (RandomAccess) {
    ArchiveMap Map;
    // LocateArchive fills Map through the read callback, and UnpackArchiveRange then needs that
    // map, so this comes first.
    EXPECT_EQ(LocateArchive(Archive.size(),
                            [&](uint64_t Offset, size_t Length, std::string& Bytes) {
                              Bytes.assign(Archive, size_t(Offset), Length);
                              return FileResult{};
                            },
                            Map),
              LocateStatus::Ok);
    A = UnpackArchiveRange(Map,
                           [&](uint64_t Offset, size_t Length, std::string& Bytes) {
                             Bytes.assign(Archive, size_t(Offset), Length);
                             return FileResult{};
                           },
                           Out, H);
  } else {
    TextFile In;
    OpenMemoryView(In, Archive);
    // The opening bytes tell the two forward inputs apart: a plain packed file begins with the
    // version line.
    A = Archive.starts_with(Version) ? UnpackPackedRange(In, Out, H)
                                     : UnpackArchive(In, Out, 2, H);
    CloseFile(In);
  }
  CloseFile(Out);
  return A;
}

// A range gives what a file of those games alone gives, whichever volumes hold them.
TEST(UnpackArchiveRange, GivesTheGamesOfTheRangeAlone) {
  // The empty PGN does not match the ten games, which does no harm as these ranges use the
  // standard layout.
  const std::string Archive = TestArchive(Packed, "");
  const struct {
    uint64_t First, Last;
  } Ranges[] = {{1, 10}, {1, 1}, {3, 3}, {3, 4}, {4, 8}, {8, 9}, {2, 10}, {10, 10}, {5, 6}};
  for (const auto& R : Ranges) {
    // For 3-4 this is Volume(3, 2): one volume, though the archive holds the two games in
    // different ones.
    const std::string Want = PlainUnpack(Volume(int(R.First), int(R.Last - R.First + 1)), false);
    for (const int How : {0, 1, 2}) {  // random access, forward, a plain packed file
      std::string Pgn;
      const ArchiveUnpackEnd A =
          Range(How == 2 ? Packed : Archive, R.First, R.Last, false, Pgn, How == 0);
      EXPECT_TRUE(A.End) << R.First << "-" << R.Last << " " << How;
      EXPECT_EQ(Pgn, Want) << R.First << "-" << R.Last << " " << How;
    }
  }
}

TEST(UnpackArchiveRange, ARangePastTheLastGameWritesNothingAndGivesTheGames) {
  const std::string Archive = TestArchive(Packed, "");
  for (const int How : {0, 1, 2}) {
    // 9-11 begins with games that exist, yet counts as beyond because its last does not.
    for (const auto& [First, Last] : {std::pair{11, 11}, {9, 11}, {40, 50}}) {
      std::string Pgn;
      const ArchiveUnpackEnd A = Range(How == 2 ? Packed : Archive, uint64_t(First),
                                       uint64_t(Last), false, Pgn, How == 0);
      EXPECT_FALSE(A.End) << How;
      EXPECT_TRUE(A.RangeBeyond) << How;
      EXPECT_EQ(A.Games, 10u) << How;
      // Only random access is held to an empty output here.
      if (How == 0) {
        EXPECT_EQ(Pgn, "");
      }
    }
  }
}

// Random access reads only the volumes of the range: a damaged volume elsewhere is not met.
TEST(UnpackArchiveRange, ReadsOnlyTheVolumesOfTheRange) {
  std::string Archive = TestArchive(Packed, "");
  Archive[OpeningFrameBytes + 8] ^= 1;  // in volume 1
  std::string Pgn;
  // Games 4 to 8 are exactly volume 2, so the changed byte is never read.
  EXPECT_TRUE(Range(Archive, 4, 8, false, Pgn, true).End);
  // Game 2 lies in volume 1, whose bytes no longer give the CRC-32 in the index.
  const ArchiveUnpackEnd A = Range(Archive, 2, 4, false, Pgn, true);
  EXPECT_EQ(int(A.Fault), int(ArchiveFault::FrameCrc));
  EXPECT_EQ(A.FaultVolume, 1u);
}

}  // namespace
