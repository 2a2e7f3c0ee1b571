/*
 * Checks the frames that end an archive, its fixed opening frame and the CRC-32 helpers, all on
 * strings in memory. IndexFrames turns an ArchiveIndex into the index frame followed by the seek
 * table, and the tests read that tail back from its end as well as whole. The same tail is then
 * damaged bit by bit to show that reading refuses it.
 */
#include "core/archive/archive_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

ArchiveIndex TwoVolumes() {
  ArchiveIndex Index;
  Index.Volumes = {{1000, 3000, 4000, 0x11223344}, {500, 1200, 1500, 0xDEADBEEF}};
  // Needs more than 32 bits, so a cut to 32 on the way would show.
  Index.PgnBytes = 123456789012;
  Index.HasPgnCrc = true;
  Index.PgnCrc = 0xCAFEF00D;
  return Index;
}

TEST(ArchiveIndexFrames, ReadBackWhatWasWritten) {
  for (const ArchiveIndex& Index : {TwoVolumes(), ArchiveIndex{}}) {
    const std::string Tail = IndexFrames(Index);
    ASSERT_EQ(Tail.size(), IndexFrameBytes(Index.Volumes.size()) +
                               SeekTableFrameBytes(Index.Volumes.size()));
    uint32_t Frames = 0;
    ASSERT_EQ(ReadSeekFooter(Tail.substr(Tail.size() - SeekFooterBytes), Frames), IndexStatus::Ok);
    EXPECT_EQ(Frames, Index.Volumes.size() + 2);
    size_t IndexBytes = 0;
    // The footer counts two frames more than there are volumes, so the empty index gives 2 and a
    // table for 0 volumes.
    const size_t SeekAt = Tail.size() - SeekTableFrameBytes(Frames - 2);
    ASSERT_EQ(IndexFrameLength(Tail.substr(SeekAt - 4, 4), IndexBytes), IndexStatus::Ok);
    EXPECT_EQ(IndexBytes, SeekAt);
    ArchiveIndex Back;
    ASSERT_EQ(ReadIndexFrames(Tail, Back), IndexStatus::Ok);
    // Writing the index again also compares the volume entries, whose fields are not checked one
    // by one.
    EXPECT_EQ(IndexFrames(Back), Tail);
    EXPECT_EQ(Back.PgnBytes, Index.PgnBytes);
    EXPECT_EQ(Back.HasPgnCrc, Index.HasPgnCrc);
    ASSERT_EQ(Back.Volumes.size(), Index.Volumes.size());
  }
}

// Every bit of the index and the seek table is checked: a flip anywhere is damage.
TEST(ArchiveIndexFrames, EveryFlippedBitIsDamage) {
  const std::string Tail = IndexFrames(TwoVolumes());
  for (size_t Bit = 0; Bit < Tail.size() * 8; ++Bit) {
    std::string Flipped = Tail;
    Flipped[Bit / 8] = char(Flipped[Bit / 8] ^ (1 << (Bit % 8)));
    ArchiveIndex Back;
    EXPECT_NE(ReadIndexFrames(Flipped, Back), IndexStatus::Ok) << "bit " << Bit;
  }
}

TEST(ArchiveFrames, OpeningFrameIsSixteenBytes) {
  const std::string Opening = OpeningFrame();
  // The explicit 16 keeps the zero bytes, at which a plain literal would end.
  EXPECT_EQ(Opening, std::string("\x56\x2A\x4D\x18\x08\x00\x00\x00VRZA\x01\x00\x00\x00", 16));
  EXPECT_TRUE(BeginsWithOpeningFrame(Opening + "more"));
  EXPECT_FALSE(BeginsWithOpeningFrame(Opening.substr(0, 15)));
}

TEST(ArchiveCrc, CombinesAsOneRun) {
  const std::string A = "[Event \"a\"]\r\n", B = "1. e4 e5 *\r\n";
  EXPECT_EQ(Crc32(A + B), Crc32Combine(Crc32(A), Crc32(B), B.size()));
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
}

}  // namespace
