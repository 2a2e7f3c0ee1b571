#include "core/unpacker/unpack_volume.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/codec/unpack_fixture.h"

namespace {

const std::string Version = "@1.0 (beta)\r\n";

std::string PackedGame(int N) {
  return PackedTags("[Event \"G" + std::to_string(N) + "\"] [Result \"1-0\"]") + "\r\n" +
         PackedMoves(N % 2 ? "e4 e5 Nf3 1-0" : "d4 d5 1-0") + "\r\n";
}

std::string Volume(int First, int Games) {
  std::string V = Version;
  for (int G = First; G < First + Games; ++G) V += PackedGame(G);
  return V;
}

std::vector<std::string_view> CutIntoVolumes(std::string_view Packed) {
  std::vector<std::string_view> Volumes;
  while (!Packed.empty()) {
    VolumeCutRec Cut;
    const size_t Len = FindVolumeEnd(Packed, Cut) ? Cut.Pos : Packed.size();
    Volumes.push_back(Packed.substr(0, Len));
    Packed.remove_prefix(Len);
  }
  return Volumes;
}

TEST(FindVolumeEnd, AVolumeEndsAtTheVersionLineWhereATagLineIsDue) {
  const std::string V1 = Version + "t\r\nm\r\n";
  const struct {
    std::string Data;
    bool Ends;
    size_t Pos;
  } Cases[] = {
      {V1 + Version + "t\r\n", true, V1.size()},
      {V1 + Version, true, V1.size()},
      {Version + "t\r\n" + Version + "x\r\n", false, Version.size() * 2 + 6},  // a move line's place
      {V1 + "@1.0 (beta)x\r\n", false, V1.size() + Version.size() + 1},
      {V1 + "@1.0 (beta)\r", false, V1.size()},  // not whole yet: its LF may follow
      {V1, false, V1.size()},
  };
  for (const auto& C : Cases) {
    VolumeCutRec Cut;
    EXPECT_EQ(FindVolumeEnd(C.Data, Cut), C.Ends) << C.Data;
    EXPECT_EQ(Cut.Pos, C.Pos) << C.Data;
  }
  // The scan goes on where it stood as the data grows.
  std::string Data = V1 + "@1.0 (be";
  VolumeCutRec Cut;
  EXPECT_FALSE(FindVolumeEnd(Data, Cut));
  Data += "ta)\r\n";
  EXPECT_TRUE(FindVolumeEnd(Data, Cut));
  EXPECT_EQ(Cut.Pos, V1.size());
}

// Each volume unpacked on its own thread gives what the pass gives over that volume alone.
TEST(UnpackVolumes, EveryThreadCountGivesEachVolumesOwnOutputUpToTheFirstDamage) {
  std::mt19937 Rng(3);
  for (int Round = 0; Round < 30; ++Round) {
    std::string Packed;
    const int NVolumes = 1 + int(Rng() % 12);
    for (int V = 0; V < NVolumes; ++V) Packed += Volume(V * 100, 1 + int(Rng() % 40));
    const unsigned Damage = Rng() % 3;
    if (Damage == 1) Packed.resize(Packed.size() - 1 - Rng() % 30);      // cut short
    if (Damage == 2) Packed[Packed.size() / 2 + Rng() % 20] = '\x05';  // a bad byte
    const std::vector<std::string_view> Volumes = CutIntoVolumes(Packed);

    std::vector<VolumeUnpackRec> Want;
    UnpackWorkRec Work;
    for (const std::string_view V : Volumes) {
      Want.push_back(UnpackVolume(Work, V, {}));
      if (!Want.back().End) break;
    }
    if (Damage == 0) {
      EXPECT_EQ(Want.size(), size_t(NVolumes));
    }
    for (const int Workers : {1, 2, 3, 8}) {
      const std::vector<VolumeUnpackRec> Got = UnpackVolumes(Volumes, Workers, {});
      ASSERT_EQ(Got.size(), Want.size()) << Round;
      for (size_t V = 0; V < Got.size(); ++V) {
        EXPECT_EQ(Got[V].Pgn, Want[V].Pgn) << Round << " " << V;
        EXPECT_EQ(Got[V].End.Outcome, Want[V].End.Outcome) << Round << " " << V;
        EXPECT_EQ(Got[V].End.Damage, Want[V].End.Damage) << Round << " " << V;
        EXPECT_EQ(Got[V].End.Games, Want[V].End.Games) << Round << " " << V;
        EXPECT_EQ(Got[V].End.WholeBytes, Want[V].End.WholeBytes) << Round << " " << V;
      }
    }
  }
}

TEST(UnpackVolume, AVolumeUnpacksAsTheWholeFileWouldAndTheWorkerRecordIsReused) {
  UnpackWorkRec Work;
  const VolumeUnpackRec A = UnpackVolume(Work, Volume(1, 3), {});
  const VolumeUnpackRec B = UnpackVolume(Work, Volume(1, 3), {});
  EXPECT_TRUE(A.End);
  EXPECT_EQ(A.End.Games, 3);
  EXPECT_EQ(A.Pgn, B.Pgn);
  EXPECT_EQ(A.Pgn.substr(0, 2), "\r\n");
  EXPECT_NE(A.Pgn.find("[Event \"G3\"]"), std::string::npos);
  const VolumeUnpackRec Cut = UnpackVolume(Work, Volume(1, 3).substr(0, 40), {});
  EXPECT_EQ(Cut.End.Outcome, PassOutcome::Damaged);
  EXPECT_EQ(Cut.Pgn.size(), Cut.End.WholeBytes);
}

// A worker keeps its output text from volume to volume: a volume after a larger one, or after
// a damaged one, gives what it gives on its own, with nothing left over from the one before.
// Each volume is read where it lies and left as it was, since a volume that does not unpack
// whole is read again by the one-thread pass.
TEST(UnpackVolumeInto, BlocksKeptFromALargerOrDamagedVolumeLeaveNothingBehind) {
  const std::string Big = Volume(1, 30);
  const std::string Small = Volume(40, 2);
  const std::string Sequence[] = {Big, Small, Big.substr(0, Big.size() / 2), Small, "", Big};
  UnpackWorkRec Work;
  GrownText Pgn;
  for (const std::string& V : Sequence) {
    UnpackWorkRec Fresh;
    const VolumeUnpackRec Want = UnpackVolume(Fresh, V, {});
    std::string Read = V;
    const PassEnd End = UnpackVolumeInto(Work, Read, Pgn, {});
    EXPECT_EQ(Read, V) << V.size();
    EXPECT_EQ(Pgn.View(), Want.Pgn) << V.size();
    EXPECT_EQ(End.Outcome, Want.End.Outcome) << V.size();
    EXPECT_EQ(End.Games, Want.End.Games) << V.size();
    EXPECT_EQ(End.WholeBytes, Want.End.WholeBytes) << V.size();
  }
}

}  // namespace
