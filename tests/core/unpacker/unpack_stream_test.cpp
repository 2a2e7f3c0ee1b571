#include "core/unpacker/unpack_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "core/codec/unpack_fixture.h"
#include "platform/ordered_file_writer.h"
#include "support/test_files.h"

namespace {

const std::string Version = "@1.0 (beta)\r\n";

std::string Volume(int First, int Games) {
  std::string V = Version;
  for (int G = First; G < First + Games; ++G)
    V += PackedTags("[Event \"G" + std::to_string(G) + "\"] [Result \"1-0\"]") + "\r\n" +
         PackedMoves(G % 2 ? "e4 e5 Nf3 1-0" : "d4 d5 1-0") + "\r\n";
  return V;
}

void OpenReader(TextFile& In, const std::string& Packed) {
  auto Data = std::make_unique<char[]>(Packed.size() + 1);
  std::memcpy(Data.get(), Packed.data(), Packed.size());
  OpenMemoryReader(In, std::move(Data), Packed.size());
}

struct Unpacked {
  PassEnd End;
  std::string Pgn;
};

// The caller's thread writing the volumes in order.
Unpacked OneWriter(const std::string& Packed, int Workers) {
  TextFile In, Out;
  Unpacked U;
  OpenReader(In, Packed);
  OpenMemorySink(Out, U.Pgn);
  U.End = UnpackStream(In, Out, Workers, {});
  CloseFile(Out);
  return U;
}

// The workers writing their volumes into a file of the run's own.
Unpacked WorkersWrite(const std::string& Packed, int Workers, const std::string& Name) {
  TextFile In, Out;
  Unpacked U;
  OpenReader(In, Packed);
  EXPECT_TRUE(OpenForWriting(Out, Name));
  EXPECT_TRUE(WritesAtOffsets(Out));
  UnpackStreamHooks Hooks;
  Hooks.OwnOutput = true;
  U.End = UnpackStream(In, Out, Workers, Hooks);
  CloseFile(Out);
  U.Pgn = ReadWholeFile(Name);
  return U;
}

// Volumes of many sizes, whole, cut short or with a bad byte anywhere: the file the workers
// write at their offsets holds what one thread writing in order gives, for every worker count,
// and a damaged volume's games end the file exactly where -T 1's do, told at the same place.
TEST(UnpackStream, WorkersWritingAtOffsetsGiveTheBytesOfOneWriter) {
  TempDir Dir;
  std::mt19937 Rng(11);
  for (int Round = 0; Round < 40; ++Round) {
    std::string Packed;
    const int NVolumes = 1 + int(Rng() % 20);
    for (int V = 0; V < NVolumes; ++V) Packed += Volume(V * 100, int(Rng() % 60));
    const unsigned Damage = Rng() % 4;
    if (Damage == 1) Packed.resize(Packed.size() - 1 - Rng() % 30);             // cut short
    if (Damage == 2) Packed[Rng() % Packed.size()] = char(1 + Rng() % 8);  // a bad byte
    if (Damage == 3) Packed[Rng() % Packed.size()] = Rng() % 2 ? '\0' : '\n';  // foreign to a line
    const Unpacked Want = OneWriter(Packed, 1);
    for (const int Workers : {2, 3, 4, 8, 15}) {
      SCOPED_TRACE("round " + std::to_string(Round) + ", " + std::to_string(Workers) + " workers");
      const Unpacked Single = OneWriter(Packed, Workers);
      const Unpacked Got = WorkersWrite(Packed, Workers, Dir / "out");
      EXPECT_TRUE(Single.Pgn == Want.Pgn);
      EXPECT_TRUE(Got.Pgn == Want.Pgn) << Got.Pgn.size() << " bytes, want " << Want.Pgn.size();
      for (const Unpacked* U : {&Single, &Got}) {
        EXPECT_EQ(U->End.Outcome, Want.End.Outcome);
        EXPECT_EQ(U->End.Damage, Want.End.Damage);
        EXPECT_EQ(U->End.Games, Want.End.Games);
        EXPECT_EQ(U->End.WholeBytes, Want.End.WholeBytes);
        // The damage is told at the same place: volume, game and byte of the whole input.
        EXPECT_EQ(U->End.Damage, Want.End.Damage);
        EXPECT_EQ(U->End.DamagedVolume, Want.End.DamagedVolume);
        EXPECT_EQ(U->End.DamagedGame, Want.End.DamagedGame);
        EXPECT_EQ(U->End.DamageOffset, Want.End.DamageOffset);
      }
    }
  }
}

}  // namespace
