// The archive's readers over small archives of fixture volumes: a volume's frame decoded with
// its checks, the forward reader's items and faults, and the tail locator.
#include <gtest/gtest.h>
#include <zstd.h>

#include <string>
#include <vector>

#include "core/archive/archive_locator.h"
#include "core/archive/archive_reader.h"
#include "core/archive/archive_source.h"
#include "core/archive/frame_decoder.h"
#include "core/codec/unpack_fixture.h"
#include "support/test_archive.h"

namespace {

// Packed is built from this through Volume during start-up, and globals of one source file are
// initialised from top to bottom, so it has to stay above Packed.
const std::string Version = "@1.0 (beta)\r\n";

// Each game is a tag line and a move line, with events numbered from First: Volume(4, 5) holds G4
// to G8. The differing numbers make a swapped or repeated volume show up when bytes are compared.
std::string Volume(int First, int Games) {
  std::string V = Version;
  for (int G = First; G < First + Games; ++G)
    V += PackedTags("[Event \"G" + std::to_string(G) + "\"] [Result \"1-0\"]") + "\r\n" +
         PackedMoves("e4 e5 Nf3 1-0") + "\r\n";
  return V;
}

// Three volumes of 3, 5 and 2 games, as joined packed files hold them.
const std::string Packed = Volume(1, 3) + Volume(4, 5) + Volume(9, 2);

std::string Compressed(std::string_view Bytes, bool ContentSize, bool Checksum) {
  ZSTD_CCtx* C = ZSTD_createCCtx();
  ZSTD_CCtx_setParameter(C, ZSTD_c_checksumFlag, Checksum ? 1 : 0);
  // Turning the flag off is what leaves the size out in the stream branch. One ZSTD_e_end call
  // there is given the whole input, so zstd could otherwise work out the size and write it.
  ZSTD_CCtx_setParameter(C, ZSTD_c_contentSizeFlag, ContentSize ? 1 : 0);
  std::string Out(ZSTD_compressBound(Bytes.size()), '\0');
  if (ContentSize) {
    Out.resize(ZSTD_compress2(C, Out.data(), Out.size(), Bytes.data(), Bytes.size()));
  } else {  // a stream's frame says nothing of its size
    ZSTD_inBuffer In{Bytes.data(), Bytes.size(), 0};
    ZSTD_outBuffer O{Out.data(), Out.size(), 0};
    // A single call finishes the frame because the output has ZSTD_compressBound bytes of room; a
    // smaller buffer would need a loop until it returns 0.
    ZSTD_compressStream2(C, &O, &In, ZSTD_e_end);
    Out.resize(O.pos);
  }
  ZSTD_freeCCtx(C);
  return Out;
}

// The CRC is taken over the compressed frame, not its content, so it can be compared without
// decompressing. The third field stays 0, and Decode is still expected to accept such an entry.
VolumeEntry EntryOf(const std::string& Frame, size_t Content) {
  return {uint32_t(Frame.size()), uint32_t(Content), 0, Crc32(Frame)};
}

TEST(FrameDecoder, AFrameDecodesOnlyWhenEveryCheckHolds) {
  const std::string V = Volume(1, 3);
  const std::string Good = Compressed(V, true, true);
  std::string BadChecksum = Good;
  // With the checksum flag on, a zstd frame ends in its content checksum, so changing the last
  // byte leaves the blocks whole and spoils just that.
  BadChecksum.back() ^= 1;
  std::string BadBlock = Good;
  BadBlock[Good.size() / 2] ^= 0x40;
  const VolumeEntry Right = EntryOf(Good, V.size());
  // Each copy differs from Right in one field, so a fault can come from that field's check alone.
  VolumeEntry Longer = Right, Bigger = Right, OtherCrc = Right;
  ++Longer.FrameBytes;
  ++Bigger.PackedBytes;
  OtherCrc.FrameCrc ^= 1;
  const struct {
    const char* Name;
    std::string Frame;
    // Null when no index entry is at hand; the frame is then judged by its own header and
    // checksum.
    const VolumeEntry* Listed;
    ArchiveFault Want;
  } Cases[] = {
      {"whole", Good, &Right, ArchiveFault::None},
      {"whole, no entry known", Good, nullptr, ArchiveFault::None},
      {"no content size", Compressed(V, false, true), nullptr, ArchiveFault::NoContentSize},
      {"no checksum", Compressed(V, true, false), nullptr, ArchiveFault::NoChecksum},
      {"checksum damaged", BadChecksum, nullptr, ArchiveFault::Checksum},
      {"a block damaged", BadBlock, nullptr, ArchiveFault::Checksum},
      {"a byte after the frame", Good + "x", nullptr, ArchiveFault::FrameLength},
      {"cut short", Good.substr(0, Good.size() - 1), nullptr, ArchiveFault::Corrupt},
      {"not a frame", V, nullptr, ArchiveFault::NotAFrame},
      {"the index's length", Good, &Longer, ArchiveFault::FrameLength},
      {"the index's content size", Good, &Bigger, ArchiveFault::ContentSize},
      {"the index's CRC-32", Good, &OtherCrc, ArchiveFault::FrameCrc},
  };
  // One decoder runs through all the cases, so state left behind by a refused frame would upset
  // the ones after it.
  FrameDecoder D;
  for (const auto& C : Cases) {
    VolumeEntry Seen;
    std::string_view Out;
    const ArchiveFault Got = D.Decode(C.Frame, C.Listed, Seen, Out);
    // A damaged block is found by zstd's own checks or by the checksum, as it falls.
    if (C.Want == ArchiveFault::Checksum && Got == ArchiveFault::Corrupt) continue;
    EXPECT_EQ(int(Got), int(C.Want)) << C.Name;
    if (C.Want == ArchiveFault::None) {
      EXPECT_EQ(Out, V) << C.Name;
      // Seen is filled from the frame itself: the CRC is there even when Listed is null.
      EXPECT_EQ(Seen.FrameCrc, Right.FrameCrc) << C.Name;
    }
  }
}

struct ReadRec {
  std::vector<std::string> Items;  // "V" for a volume, "P3" for a part's end of 3 volumes, "E"
  ArchiveFault Fault = ArchiveFault::None;
  // Counted from 1; 0 when the fault belongs to no volume, as with a stray frame or a missing
  // index.
  uint32_t FaultVolume = 0;
};

// Calls Next until it gives End or Fault and notes what came before. A fault adds nothing to
// Items, so a list without "E" means the input was not read to a proper end.
ReadRec ReadForward(const std::string& Bytes) {
  TextFile In;
  OpenMemoryView(In, Bytes);
  ArchiveReader R(In);
  ReadRec Rec;
  // The bound turns a reader that never finishes into a failed comparison instead of a hang; the
  // longest input here gives 9 items or fewer.
  for (int Guard = 0; Guard < 100; ++Guard) {
    const ArchiveReader::Item I = R.Next();
    if (I == ArchiveReader::Item::Volume) Rec.Items.push_back("V");
    if (I == ArchiveReader::Item::PartEnd)
      Rec.Items.push_back("P" + std::to_string(R.Index.Volumes.size()));
    if (I == ArchiveReader::Item::End) Rec.Items.push_back("E");
    if (I == ArchiveReader::Item::Fault) {
      Rec.Fault = R.Fault;
      Rec.FaultVolume = R.FaultVolume;
    }
    if (I == ArchiveReader::Item::End || I == ArchiveReader::Item::Fault) break;
  }
  CloseFile(In);
  return Rec;
}

TEST(ArchiveReader, ReadsPartsForwardAndTakesNothingElse) {
  const std::string A = TestArchive(Packed, "");
  const std::string B = TestArchive(Volume(20, 4), "");
  // A part ends with its index frame and then its seek table, so taking both lengths off the end
  // gives the offset where the index starts and the volumes stop.
  const size_t IndexAt = A.size() - IndexFrameBytes(3) - SeekTableFrameBytes(3);
  // Eight header bytes, whose length field says 2, then the content "xy". The explicit 10 keeps
  // the zeros inside the literal.
  const std::string Skippable = std::string("\x50\x2A\x4D\x18\x02\0\0\0xy", 10);
  const std::string Frame = Compressed(Volume(1, 1), true, true);
  const struct {
    const char* Name;
    std::string Bytes;
    // What the reader gives before it stops. Volumes come out before their index is reached, so
    // "an extra frame" yields four of them, and the mismatch with an index of three is found after
    // that.
    std::vector<std::string> Items;
    ArchiveFault Fault;
    uint32_t FaultVolume;
  } Cases[] = {
      {"one part", A, {"V", "V", "V", "P3", "E"}, ArchiveFault::None, 0},
      {"joined parts", A + B, {"V", "V", "V", "P3", "V", "P1", "E"}, ArchiveFault::None, 0},
      {"a skippable frame between volumes",
       A.substr(0, OpeningFrameBytes) + Skippable + A.substr(OpeningFrameBytes), {},
       ArchiveFault::StrayFrame, 0},
      {"a skippable frame after the part", A + Skippable, {"V", "V", "V", "P3"},
       ArchiveFault::StrayFrame, 0},
      {"a zstd frame after the part", A + Frame, {"V", "V", "V", "P3"}, ArchiveFault::NotAFrame, 0},
      {"an opening frame before the index", A.substr(0, IndexAt) + OpeningFrame(),
       {"V", "V", "V"}, ArchiveFault::StrayFrame, 0},
      {"an opening frame and nothing after", OpeningFrame(), {}, ArchiveFault::CutShort, 0},
      {"a part without its index", A.substr(0, IndexAt), {"V", "V", "V"}, ArchiveFault::CutShort, 0},
      {"a volume cut short", A.substr(0, OpeningFrameBytes + 20), {}, ArchiveFault::CutShort, 1},
      {"an extra frame", A.substr(0, IndexAt) + Frame + A.substr(IndexAt), {"V", "V", "V", "V"},
       ArchiveFault::IndexMismatch, 0},
  };
  for (const auto& C : Cases) {
    const ReadRec R = ReadForward(C.Bytes);
    EXPECT_EQ(R.Items, C.Items) << C.Name;
    EXPECT_EQ(int(R.Fault), int(C.Fault)) << C.Name;
    EXPECT_EQ(R.FaultVolume, C.FaultVolume) << C.Name;
  }
}

// However a file is cut, the reader never ends it as whole but at the end of a part.
TEST(ArchiveReader, EveryCutIsCutShortButAtAPartsEnd) {
  const std::string A = TestArchive(Packed, "");
  const std::string Joined = A + A;
  // Starts at 0, so an empty file counts as cut short too. Just past A.size() the first part has
  // been read whole, yet the begun second part still makes the file incomplete.
  for (size_t Len = 0; Len < Joined.size(); ++Len) {
    const ReadRec R = ReadForward(Joined.substr(0, Len));
    const bool Whole = !R.Items.empty() && R.Items.back() == "E";
    EXPECT_EQ(Whole, Len == A.size()) << Len;
    if (!Whole) {
      EXPECT_EQ(int(R.Fault), int(ArchiveFault::CutShort)) << Len;
    }
  }
}

// The reader keeps a reference to Bytes, so callers pass a named string that outlives it. Reads,
// when given, counts failed calls as well.
ReadAtFn MemoryReader(const std::string& Bytes, int* Reads = nullptr) {
  return [&Bytes, Reads](uint64_t Offset, size_t Length, std::string& Out) {
    if (Reads) ++*Reads;
    // Offset is tested first so that the subtraction cannot wrap. With 10 bytes, offset 8 and
    // length 3, 3 > 2 gives EIO.
    if (Offset > Bytes.size() || Length > Bytes.size() - Offset) return FileResult{EIO};
    Out.assign(Bytes, size_t(Offset), Length);
    return FileResult{};
  };
}

TEST(LocateArchive, FindsEveryVolumeOfEveryPartFromTheTail) {
  ArchiveIndex IA, IB;
  const std::string A = TestArchive(Packed, "abc", true, &IA);
  const std::string B = TestArchive(Volume(20, 4), "de", true, &IB);
  const std::string Joined = A + B;
  ArchiveMap Map;
  int Reads = 0;
  ASSERT_EQ(LocateArchive(Joined.size(), MemoryReader(Joined, &Reads), Map), LocateStatus::Ok);
  ASSERT_EQ(Map.Volumes.size(), 4u);
  EXPECT_EQ(Map.Games, 14u);
  EXPECT_EQ(Map.PgnBytes, 5u);
  EXPECT_EQ(Map.Parts.size(), 2u);
  // Numbers run on across parts: 1, 1 + 3, 4 + 5, 9 + 2. The last volume starts at 11 though its
  // first event is named G20, so the count comes from the volumes before it and not from the tags.
  const uint64_t Firsts[] = {1, 4, 9, 11};
  const std::string AllPacked = Packed + Volume(20, 4);
  const std::vector<std::string_view> Volumes = PlainVolumes(AllPacked);
  FrameDecoder D;
  for (size_t V = 0; V < 4; ++V) {
    const LocatedVolume& L = Map.Volumes[V];
    EXPECT_EQ(L.FirstGame, Firsts[V]) << V;
    EXPECT_EQ(L.Part, V < 3 ? 0u : 1u) << V;
    VolumeEntry Seen;
    std::string_view Out;
    // Offset counts from the start of the joined file, so the second part's volume is found
    // without adding the first part's length. Passing L.Entry makes Decode compare the frame with
    // the index as well.
    ASSERT_EQ(int(D.Decode(std::string_view(Joined).substr(L.Offset, L.Entry.FrameBytes), &L.Entry,
                           Seen, Out)),
              int(ArchiveFault::None)) << V;
    EXPECT_EQ(Out, Volumes[V]) << V;
  }
  // Four reads a part: the footer, the index's length, the index and seek table, the opening.
  EXPECT_EQ(Reads, 8);
}

TEST(LocateArchive, ATailThatIsNoIndexIsNoArchiveAndADamagedOneIsDamage) {
  const std::string A = TestArchive(Packed, "");
  ArchiveMap Map;
  std::string DataDamaged = A;
  DataDamaged[OpeningFrameBytes + 10] ^= 1;  // the tail alone is read: still found
  EXPECT_EQ(LocateArchive(DataDamaged.size(), MemoryReader(DataDamaged), Map), LocateStatus::Ok);
  // Either failing status will do here, since it depends on where the cut falls; what matters is
  // that no shortened archive is located.
  for (size_t Cut = 1; Cut < A.size(); ++Cut) {
    const std::string Part = A.substr(0, A.size() - Cut);
    EXPECT_NE(LocateArchive(Part.size(), MemoryReader(Part), Map), LocateStatus::Ok) << Cut;
  }
  // Every byte the locator reads: the tail and the opening frame.
  for (size_t At = 0; At < A.size(); ++At) {
    // Skips the volume frames, whose damage the locator does not notice, as DataDamaged shows
    // above.
    if (At >= OpeningFrameBytes && At < A.size() - IndexFrameBytes(3) - SeekTableFrameBytes(3))
      continue;
    std::string Flipped = A;
    Flipped[At] ^= 4;
    EXPECT_NE(LocateArchive(Flipped.size(), MemoryReader(Flipped), Map), LocateStatus::Ok) << At;
  }
  // The tail is intact here, so the file is known as an archive and the answer is Damaged. Plain
  // packed bytes have no such tail and give NotAnArchive.
  const std::string Junk = "x" + A;  // a byte before the part: no part ends there
  EXPECT_EQ(LocateArchive(Junk.size(), MemoryReader(Junk), Map), LocateStatus::Damaged);
  EXPECT_EQ(LocateArchive(Packed.size(), MemoryReader(Packed), Map), LocateStatus::NotAnArchive);
}

std::string ReadAllThrough(const std::string& Bytes, ArchiveFault& Fault) {
  TextFile In;
  OpenMemoryView(In, Bytes);
  auto S = std::make_unique<ArchiveSource>(std::move(In));
  // Ownership leaves with S in the move below, so this plain pointer is kept to ask for the fault
  // later.
  ArchiveSource* Source = S.get();
  TextFile F;
  OpenSourceReader(F, std::move(S));
  std::string Out;
  char Buf[1000];
  while (const size_t N = ReadBlock(F, Buf, sizeof Buf)) Out.append(Buf, N);
  // Read after the loop, since faults turn up while reading, and before CloseFile, as F holds the
  // source by then.
  Fault = Source->Fault();
  CloseFile(F);
  return Out;
}

TEST(ArchiveSource, GivesThePlainBytesOfAnArchiveOrOfZstdFrames) {
  const std::string A = TestArchive(Packed, "");
  std::string Damaged = A;
  Damaged[A.size() - 30] ^= 1;  // in the index
  // The split at byte 100 is not a volume's boundary, and each frame lacks something FrameDecoder
  // insists on: the first its content size, the second its checksum. As plain zstd input both are
  // accepted.
  const std::string Z = Compressed(Packed.substr(0, 100), false, true) +
                        Compressed(Packed.substr(100), true, false);
  const struct {
    const char* Name;
    std::string Bytes;
    // The bytes given even when a fault follows: a damaged index comes after the volumes, so all
    // of Packed is out by then. Empty means the output is not compared, because how much precedes
    // a cut is left open.
    std::string Want;
    ArchiveFault Fault;
  } Cases[] = {
      {"an archive", A, Packed, ArchiveFault::None},
      {"joined archives", A + A, Packed + Packed, ArchiveFault::None},
      {"an archive whose index is damaged", Damaged, Packed, ArchiveFault::Index},
      {"zstd frames", Z, Packed, ArchiveFault::None},
      {"zstd frames cut short", Z.substr(0, Z.size() - 1), "", ArchiveFault::CutShort},
      {"zstd frames, then an archive's frame", Z + OpeningFrame(), Packed, ArchiveFault::StrayFrame},
  };
  for (const auto& C : Cases) {
    ArchiveFault Fault;
    const std::string Got = ReadAllThrough(C.Bytes, Fault);
    if (!C.Want.empty()) {
      EXPECT_EQ(Got, C.Want) << C.Name;
    }
    EXPECT_EQ(int(Fault), int(C.Fault)) << C.Name;
  }
}

}  // namespace
