#include "core/archive/frame_compressor.h"

#include <gtest/gtest.h>
#include <zstd.h>

#include <string>
#include <vector>

#include "core/archive/volume_frames.h"

namespace {

std::string Volume(int Games, int Seed) {
  std::string V = "@1.0 (beta)\r\n";
  for (int G = 0; G < Games; ++G)
    V += "tags " + std::to_string(G * Seed) + "\r\nmoves " + std::to_string(G % 97) + "\r\n";
  return V;
}

std::string Decompressed(const std::string& Frame) {
  const unsigned long long Size = ZSTD_getFrameContentSize(Frame.data(), Frame.size());
  if (Size == ZSTD_CONTENTSIZE_UNKNOWN || Size == ZSTD_CONTENTSIZE_ERROR) return "<no size>";
  std::string Out(Size, '\0');
  const size_t Got = ZSTD_decompress(Out.data(), Out.size(), Frame.data(), Frame.size());
  return ZSTD_isError(Got) || Got != Size ? "<damaged>" : Out;
}

// A frame holds its volume exactly, says its length and carries zstd's checksum: a changed
// byte of the compressed data is found. One compressor makes frame after frame, a small one
// after a large one.
TEST(FrameCompressor, OneVolumeIntoOneCheckedFrame) {
  FrameCompressor C(DefaultArchiveLevel);
  for (const std::string& V : {Volume(3000, 7), std::string(), Volume(1, 1), Volume(3000, 3)}) {
    FrameBytes Made;
    ASSERT_TRUE(C.Compress(V, Made));
    const std::string Frame(Made.View());
    EXPECT_EQ(ZSTD_findFrameCompressedSize(Frame.data(), Frame.size()), Frame.size());
    EXPECT_EQ(Decompressed(Frame), V);
    // The frame header descriptor: content checksum flag (bit 2), no dictionary (bits 0-1).
    EXPECT_EQ(uint8_t(Frame[4]) & 0x07, 0x04) << V.size();
    const VolumeEntry E = VolumeEntryOf(Frame, V.size(), 5);
    EXPECT_EQ(E.FrameBytes, Frame.size());
    EXPECT_EQ(E.PackedBytes, V.size());
    EXPECT_EQ(E.Games, 5u);
    EXPECT_EQ(E.FrameCrc, Crc32(Frame));
    std::string Bad = Frame;
    Bad[Bad.size() / 2 + 2] ^= 0x20;
    if (V.size() > 100) {
      EXPECT_NE(Decompressed(Bad), V);
    }
  }
}

// The frames come back in the order given, the same bytes for any count of workers, and the
// level changes them.
TEST(VolumeFrames, InOrderAndTheSameForEveryWorkerCount) {
  std::vector<std::string> Volumes;
  for (int I = 0; I < 9; ++I) Volumes.push_back(Volume(200 + 300 * (I % 4), I + 1));
  const auto Run = [&](int Workers, int Level) {
    std::vector<std::string> Frames;
    VolumeFrames F(Workers, Level, [&](const VolumeFrame& Done) {
      EXPECT_EQ(Done.Status, FrameStatus::Made);
      Frames.push_back(std::string(Done.Frame.View()));
      return true;
    });
    for (const std::string& V : Volumes) EXPECT_TRUE(F.Add({V.substr(0, 7), V.substr(7)}, 1));
    EXPECT_TRUE(F.Finish());
    return Frames;
  };
  const std::vector<std::string> One = Run(1, 3);
  ASSERT_EQ(One.size(), Volumes.size());
  for (size_t I = 0; I < One.size(); ++I) EXPECT_EQ(Decompressed(One[I]), Volumes[I]) << I;
  EXPECT_EQ(Run(3, 3), One);
  EXPECT_EQ(Run(8, 3), One);
  EXPECT_NE(Run(2, 19), One);
}

// A write that fails stops the frames: no later one is written, and Add says so.
TEST(VolumeFrames, AFailedWriteStopsTheRest) {
  int Written = 0;
  VolumeFrames F(2, 1, [&](const VolumeFrame&) { return ++Written < 2; });
  bool Refused = false;
  for (int I = 0; I < 20 && !Refused; ++I) Refused = !F.Add({Volume(50, I)}, 1);
  EXPECT_TRUE(Refused);
  EXPECT_FALSE(F.Finish());
  EXPECT_EQ(Written, 2);
}

}  // namespace
