#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <string>

#include "compressed_fixtures.h"
#include "platform/text_file.h"
#include "core/streams/decoding_source.h"

namespace {

using namespace std::string_literals;

constexpr StreamKind Kinds[] = {StreamKind::Zstd, StreamKind::Gzip, StreamKind::Bzip2,
                                StreamKind::Xz};

std::string NameOf(StreamKind Kind) { return std::string(StreamKindName(Kind)); }

// A zstd skippable frame of that magic's low nibble, holding Content.
std::string Skippable(int Nibble, std::string_view Content) {
  std::string F = {char(0x50 + Nibble), '\x2A', '\x4D', '\x18'};
  const uint32_t N = uint32_t(Content.size());
  for (int I = 0; I < 4; ++I) F += char((N >> (8 * I)) & 0xFF);
  return F + std::string(Content);
}

// Each format gives back the exact bytes, whatever the reads ask for at a time, and has taken
// every compressed byte by its end.
TEST(Decoders, GiveBackTheExactBytes) {
  std::string Binary;
  for (int I = 0; I < 3 * 256; ++I) Binary += char(I & 0xFF);
  const std::string Texts[] = {"", "1. e4 *\n", SomeGames(300000), Binary};
  for (const StreamKind Kind : Kinds)
    for (const std::string& Text : Texts) {
      const std::string Stream = Compressed(Kind, Text);
      for (const size_t Block : {size_t(1), size_t(777), size_t(1) << 20}) {
        if (Block == 1 && Text.size() > 10000) continue;
        const DecodedRec R = Decoded(Kind, Stream, Block);
        EXPECT_TRUE(R.Ok) << NameOf(Kind) << " " << Text.size() << " " << R.Damage;
        EXPECT_TRUE(R.Text == Text) << NameOf(Kind) << " " << Text.size() << " by " << Block;
        EXPECT_EQ(R.Taken, Stream.size()) << NameOf(Kind);
      }
    }
}

// Streams one after the other read as one, as the formats' own tools take them: an empty one
// between, and xz's padding between streams.
TEST(Decoders, ReadStreamsOneAfterTheOther) {
  const std::string A = SomeGames(70000, 1), B = SomeGames(5000, 2);
  for (const StreamKind Kind : Kinds) {
    const std::string Joined = Compressed(Kind, A) + Compressed(Kind, "") + Compressed(Kind, B);
    const DecodedRec R = Decoded(Kind, Joined);
    EXPECT_TRUE(R.Ok) << NameOf(Kind) << " " << R.Damage;
    EXPECT_TRUE(R.Text == A + B) << NameOf(Kind);
  }
  const DecodedRec Padded =
      Decoded(StreamKind::Xz, Compressed(StreamKind::Xz, A) + "\0\0\0\0"s + Compressed(StreamKind::Xz, B));
  EXPECT_TRUE(Padded.Ok) << Padded.Damage;
  EXPECT_TRUE(Padded.Text == A + B);
}

// Skippable frames hold nothing read: one before the first frame (as pzstd and lichess's
// exports write), between frames, and last.
TEST(ZstdDecoder, PassesOverSkippableFrames) {
  const std::string A = SomeGames(20000, 3), B = SomeGames(100, 4);
  const std::string Z = Compressed(StreamKind::Zstd, A);
  const std::string Stream = Skippable(0, "\x10\x27\0\0"s) + Z + Skippable(0xF, "") +
                             Skippable(6, "VRZI index") + Compressed(StreamKind::Zstd, B) +
                             Skippable(0xE, std::string(70000, 'x'));
  const DecodedRec R = Decoded(StreamKind::Zstd, Stream);
  EXPECT_TRUE(R.Ok) << R.Damage;
  EXPECT_TRUE(R.Text == A + B);
  const DecodedRec Alone = Decoded(StreamKind::Zstd, Skippable(0, "abc"));
  EXPECT_TRUE(Alone.Ok) << Alone.Damage;
  EXPECT_EQ(Alone.Text, "");
}

// A stream cut anywhere fails its read, and says so; a stream cut where one of several ends
// is the streams before it, whole.
TEST(Decoders, TellAStreamCutShort) {
  const std::string Text = SomeGames(3000, 5);
  for (const StreamKind Kind : Kinds) {
    const std::string Stream = Compressed(Kind, Text);
    for (size_t Len = 1; Len < Stream.size(); ++Len) {
      const DecodedRec R = Decoded(Kind, Stream.substr(0, Len));
      EXPECT_FALSE(R.Ok) << NameOf(Kind) << " cut at " << Len;
      EXPECT_EQ(R.Damage, CutShortStreamMessage) << NameOf(Kind) << " cut at " << Len;
      EXPECT_TRUE(Text.starts_with(R.Text)) << NameOf(Kind) << " cut at " << Len;
    }
    const std::string Cut = Stream + Stream.substr(0, Stream.size() / 2);
    EXPECT_EQ(Decoded(Kind, Cut).Damage, CutShortStreamMessage) << NameOf(Kind);
  }
  const DecodedRec Skipped = Decoded(StreamKind::Zstd, Skippable(0, "abcdef").substr(0, 10));
  EXPECT_EQ(Skipped.Damage, CutShortStreamMessage);
}

// The bytes of an xz block header from its start, its CRC-32 made again; the dictionary of
// its LZMA2 filter (always its first) made as large as that format allows.
std::string WithHugeDictionary(std::string Xz) {
  const size_t Header = 12;  // the stream header's bytes
  const size_t Size = (size_t(uint8_t(Xz[Header])) + 1) * 4;
  // Size byte, flags, then the filter's id 0x21, its properties' size 1, the dictionary.
  size_t At = Header + 2;
  while (Xz[At] != '\x21') ++At;
  Xz[At + 2] = 40;
  const uint32_t Crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(Xz.data() + Header),
                                      uInt(Size - 4)));
  for (int I = 0; I < 4; ++I) Xz[Header + Size - 4 + size_t(I)] = char((Crc >> (8 * I)) & 0xFF);
  return Xz;
}

// Damage is told in the format's words; what needs more memory than the bound is refused.
TEST(Decoders, TellDamageInTheirOwnWords) {
  const std::string Text = SomeGames(20000, 6);
  const auto Flipped = [](std::string S, size_t FromEnd) {
    S[S.size() - FromEnd] = char(S[S.size() - FromEnd] ^ 0x55);
    return S;
  };
  const std::string Z = Compressed(StreamKind::Zstd, Text);
  const std::string G = Compressed(StreamKind::Gzip, Text);
  const std::string B = Compressed(StreamKind::Bzip2, Text);
  const std::string X = Compressed(StreamKind::Xz, Text);
  // A frame whose window is 1 GiB: frame header, window descriptor, an empty last block.
  const std::string HugeWindow = "\x28\xB5\x2F\xFD\x00\xA0\x01\x00\x00"s;
  const struct {
    StreamKind Kind;
    std::string Stream;
    const char* Damage;
  } Cases[] = {
      {StreamKind::Zstd, Flipped(Z, 2), "zstd data damaged: restored data doesn't match checksum"},
      {StreamKind::Zstd, Z + "garbage", "zstd data damaged: unknown frame descriptor"},
      {StreamKind::Zstd, HugeWindow, "zstd data needs more than 128 MiB of memory to unpack"},
      {StreamKind::Gzip, Flipped(G, 6), "gzip data damaged: incorrect data check"},
      {StreamKind::Gzip, Flipped(G, 2), "gzip data damaged: incorrect length check"},
      {StreamKind::Gzip, G + "garbage", "gzip data damaged: incorrect header check"},
      {StreamKind::Bzip2, Flipped(B, 3), "bzip2 data damaged: data integrity error"},
      {StreamKind::Bzip2, B + "garbage", "bzip2 data damaged: not bzip2 data"},
      {StreamKind::Xz, Flipped(X, 30), "xz data damaged: compressed data is corrupt"},
      {StreamKind::Xz, X + "garbage after the stream", "xz data damaged: compressed data is corrupt"},
      {StreamKind::Xz, WithHugeDictionary(X), "xz data needs more than 128 MiB of memory to unpack"},
  };
  for (const auto& C : Cases) {
    const DecodedRec R = Decoded(C.Kind, C.Stream);
    EXPECT_FALSE(R.Ok) << C.Damage;
    EXPECT_EQ(R.Damage, C.Damage);
  }
}

// A read after a failure fails again, and the bytes already given stay given.
TEST(Decoders, StayFailed) {
  const std::string Stream = Compressed(StreamKind::Gzip, SomeGames(1000));
  TextFile F;
  OpenMemoryView(F, std::string_view(Stream).substr(0, Stream.size() - 3));
  ASSERT_TRUE(DecodeFile(F, StreamKind::Gzip));
  char Buf[4096];
  EXPECT_EQ(F.Source->Read(Buf, sizeof Buf), 1000);
  EXPECT_EQ(F.Source->Read(Buf, sizeof Buf), -EIO);
  EXPECT_EQ(F.Source->Read(Buf, sizeof Buf), -EIO);
  EXPECT_EQ(DecoderOf(F)->Damage(), CutShortStreamMessage);
  CloseFile(F);
}

// AddressSanitizer holds freed memory back from reuse for a while: no bound to check there.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kHoldsFreedMemory = true;
#else
constexpr bool kHoldsFreedMemory = false;
#endif

// The most memory the process has held since the last call.
long PeakKilobytesSinceLast() {
  std::ifstream Status("/proc/self/status");
  long Peak = -1;
  for (std::string Line; std::getline(Status, Line);)
    if (Line.starts_with("VmHWM:")) Peak = std::stol(Line.substr(6));
  std::ofstream("/proc/self/clear_refs") << "5";
  return Peak;
}

// A stream whose text is far larger than any buffer is read in a memory that does not grow
// with it: 128 MiB of text, in 128 members of 1 MiB, through reads of 1 MiB.
TEST(Decoders, ReadInConstantMemory) {
  const std::string Text = SomeGames(1 << 20, 7);
  for (const StreamKind Kind : Kinds) {
    std::string Stream;
    for (const std::string One = Compressed(Kind, Text); Stream.size() < 128 * One.size();)
      Stream += One;
    TextFile F;
    OpenMemoryView(F, Stream);
    ASSERT_TRUE(DecodeFile(F, Kind));
    std::string Buf(Text.size(), '\0');
    PeakKilobytesSinceLast();
    const long Before = PeakKilobytesSinceLast();
    uint64_t Total = 0;
    bool Same = true;
    while (const size_t Got = ReadBlock(F, Buf.data(), Buf.size())) {
      Same = Same && Got == Text.size() && Buf == Text;
      Total += Got;
    }
    const long After = PeakKilobytesSinceLast();
    EXPECT_EQ(F.Error, 0) << NameOf(Kind);
    EXPECT_EQ(Total, uint64_t(128) << 20) << NameOf(Kind);
    EXPECT_TRUE(Same) << NameOf(Kind);
    if (!kHoldsFreedMemory && Before > 0 && After > 0) {
      EXPECT_LT(After - Before, 32 * 1024) << NameOf(Kind);
    }
    CloseFile(F);
  }
}

}  // namespace
