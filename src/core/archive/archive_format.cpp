/*
 * Writes and reads the skippable frames around an archive's volumes, with every number stored low
 * byte first. A reader that starts from the file's end uses ReadSeekFooter for the frame count,
 * IndexFrameLength for the index's size, and then ReadIndexFrames on both frames together. Writer
 * and reader share the same length functions, and ReadIndexFrames accepts a tail only if
 * IndexFrames would write exactly those bytes. A change of layout must therefore be made in the
 * writer, the length functions and the reader's offsets alike.
 */
#include "core/archive/archive_format.h"

#include <zlib.h>

#include <cstring>

namespace {

// The low byte goes first whatever the machine's own order: 0x184D2A56 is stored as 56 2A 4D 18.
void PutU32(std::string& Out, uint32_t V) {
  for (int I = 0; I < 4; ++I) Out.push_back(char((V >> (8 * I)) & 0xFF));
}

void PutU64(std::string& Out, uint64_t V) {
  for (int I = 0; I < 8; ++I) Out.push_back(char((V >> (8 * I)) & 0xFF));
}

// Checks no bounds: the caller must know that B holds four bytes from At on.
uint32_t GetU32(std::string_view B, size_t At) {
  uint32_t V = 0;
  for (int I = 3; I >= 0; --I) V = (V << 8) | static_cast<unsigned char>(B[At + size_t(I)]);
  return V;
}

uint64_t GetU64(std::string_view B, size_t At) {
  return uint64_t(GetU32(B, At)) | (uint64_t(GetU32(B, At + 4)) << 32);
}

}  // namespace

// Crc is the value so far, so a text may be fed in pieces; an empty text returns it unchanged.
uint32_t Crc32(std::string_view Bytes, uint32_t Crc) {
  // zlib takes a length of uInt: a longer text is taken in pieces.
  while (!Bytes.empty()) {
    const size_t N = Bytes.size() < (size_t(1) << 30) ? Bytes.size() : (size_t(1) << 30);
    Crc = uint32_t(crc32(Crc, reinterpret_cast<const Bytef*>(Bytes.data()), uInt(N)));
    Bytes.remove_prefix(N);
  }
  return Crc;
}

uint32_t Crc32Combine(uint32_t CrcA, uint32_t CrcB, uint64_t LengthB) {
  return uint32_t(crc32_combine64(CrcA, CrcB, z_off64_t(LengthB)));
}

std::string OpeningFrame() {
  std::string Out;
  PutU32(Out, ArchiveFrameMagic);
  // The content's length: four bytes of tag, one of version and three zeros.
  PutU32(Out, 8);
  Out.append(OpeningTag);
  Out.push_back(char(ArchiveVersion));
  Out.append(3, '\0');
  return Out;
}

bool BeginsWithOpeningFrame(std::string_view Bytes) {
  return Bytes.size() >= OpeningFrameBytes && Bytes.substr(0, OpeningFrameBytes) == OpeningFrame();
}

size_t IndexFrameBytes(size_t Volumes) {
  return SkippableHeaderBytes + IndexFixedBytes + IndexEntryBytes * Volumes;
}

size_t SeekTableFrameBytes(size_t Volumes) {
  return SkippableHeaderBytes + SeekEntryBytes * (Volumes + 2) + SeekFooterBytes;
}

// With two volumes this is 16 for the opening frame, 72 for the index (8 + 32 + 2 * 16) and 49 for
// the seek table (8 + 4 * 8 + 9), so 137 bytes besides the volumes' own frames.
uint64_t PartBytes(const ArchiveIndex& Index) {
  uint64_t Bytes = OpeningFrameBytes + IndexFrameBytes(Index.Volumes.size()) +
                   SeekTableFrameBytes(Index.Volumes.size());
  for (const VolumeEntry& V : Index.Volumes) Bytes += V.FrameBytes;
  return Bytes;
}

std::string IndexFrames(const ArchiveIndex& Index) {
  const size_t V = Index.Volumes.size();
  std::string Content;
  Content.append(IndexTag);
  Content.push_back(char(ArchiveVersion));
  Content.push_back(char(Index.HasPgnCrc ? 1 : 0));
  Content.append(2, '\0');
  PutU32(Content, uint32_t(V));
  PutU32(Content, Index.HasPgnCrc ? Index.PgnCrc : 0);
  PutU64(Content, Index.PgnBytes);
  for (const VolumeEntry& E : Index.Volumes) {
    PutU32(Content, E.FrameBytes);
    PutU32(Content, E.PackedBytes);
    PutU32(Content, E.Games);
    PutU32(Content, E.FrameCrc);
  }
  // Taken before it is appended, so the CRC covers all but the content's last eight bytes.
  PutU32(Content, Crc32(Content));
  // The 4 counts this field itself. Two volumes give 24 + 32 + 4 bytes so far, and the field says
  // 64.
  PutU32(Content, uint32_t(Content.size() + 4));
  std::string Out;
  PutU32(Out, ArchiveFrameMagic);
  PutU32(Out, uint32_t(Content.size()));
  Out += Content;
  // The seek table, as zstd's seekable format lays it out: every frame of the part with its
  // stored and its content length, the skippable frames' content length 0.
  PutU32(Out, SeekTableFrameMagic);
  // V + 2 entries, because the opening frame and the index are listed beside the volumes.
  PutU32(Out, uint32_t(SeekEntryBytes * (V + 2) + SeekFooterBytes));
  PutU32(Out, uint32_t(OpeningFrameBytes));
  PutU32(Out, 0);
  for (const VolumeEntry& E : Index.Volumes) {
    PutU32(Out, E.FrameBytes);
    PutU32(Out, E.PackedBytes);
  }
  PutU32(Out, uint32_t(IndexFrameBytes(V)));
  PutU32(Out, 0);
  PutU32(Out, uint32_t(V + 2));
  Out.push_back('\0');  // the descriptor: no checksums in the table
  PutU32(Out, SeekableFooterMagic);
  return Out;
}

// The footer is the frame count at 0, the descriptor at 4 and the magic at 5. The magic is tested
// first, since only a wrong magic or size means that no seek table is here; later mismatches are
// damage.
IndexStatus ReadSeekFooter(std::string_view Footer, uint32_t& Frames) {
  if (Footer.size() != SeekFooterBytes || GetU32(Footer, 5) != SeekableFooterMagic)
    return IndexStatus::NotAnIndex;
  if (Footer[4] != '\0') return IndexStatus::Damaged;
  Frames = GetU32(Footer, 0);
  // The test for 2 comes first, as Frames - 2 would wrap around below it. Callers rely on it when
  // they subtract 2 themselves.
  if (Frames < 2 || Frames - 2 > MaxIndexVolumes) return IndexStatus::Damaged;
  return IndexStatus::Ok;
}

IndexStatus IndexFrameLength(std::string_view LastFour, size_t& FrameBytes) {
  if (LastFour.size() != 4) return IndexStatus::Damaged;
  const uint32_t Content = GetU32(LastFour, 0);
  // A length of 64 passes as two volumes, (64 - 32) / 16, and gives a frame of 72 bytes; 65 fails,
  // as it leaves a remainder.
  if (Content < IndexFixedBytes || (Content - IndexFixedBytes) % IndexEntryBytes != 0 ||
      (Content - IndexFixedBytes) / IndexEntryBytes > MaxIndexVolumes)
    return IndexStatus::Damaged;
  FrameBytes = SkippableHeaderBytes + Content;
  return IndexStatus::Ok;
}

IndexStatus ReadIndexFrames(std::string_view Tail, ArchiveIndex& Index) {
  Index = ArchiveIndex{};
  // The least a tail can be, 73 bytes with no volumes, so the header fields can be read before the
  // real length is known.
  if (Tail.size() < IndexFrameBytes(0) + SeekTableFrameBytes(0)) return IndexStatus::Damaged;
  if (GetU32(Tail, 0) != ArchiveFrameMagic) return IndexStatus::Damaged;
  const size_t ContentBytes = GetU32(Tail, 4);
  if (ContentBytes < IndexFixedBytes || (ContentBytes - IndexFixedBytes) % IndexEntryBytes != 0)
    return IndexStatus::Damaged;
  const size_t V = (ContentBytes - IndexFixedBytes) / IndexEntryBytes;
  // The exact length is settled here, before anything deeper in Tail is read; the offsets below
  // depend on it.
  if (V > MaxIndexVolumes || Tail.size() != IndexFrameBytes(V) + SeekTableFrameBytes(V))
    return IndexStatus::Damaged;
  const std::string_view Content = Tail.substr(SkippableHeaderBytes, ContentBytes);
  const size_t CrcAt = ContentBytes - 8;
  if (Content.substr(0, 4) != IndexTag || uint8_t(Content[4]) != ArchiveVersion ||
      (uint8_t(Content[5]) & ~1u) != 0 || Content[6] != '\0' || Content[7] != '\0' ||
      GetU32(Content, 8) != V || GetU32(Content, CrcAt) != Crc32(Content.substr(0, CrcAt)) ||
      GetU32(Content, CrcAt + 4) != ContentBytes)
    return IndexStatus::Damaged;
  Index.HasPgnCrc = (uint8_t(Content[5]) & 1) != 0;
  Index.PgnCrc = GetU32(Content, 12);
  if (!Index.HasPgnCrc && Index.PgnCrc != 0) return IndexStatus::Damaged;
  Index.PgnBytes = GetU64(Content, 16);
  Index.Volumes.resize(V);
  for (size_t I = 0; I < V; ++I) {
    // The entries begin at 24, not 32, because the last 8 fixed bytes, CRC and length, stand after
    // them. The second entry is thus at 40.
    const size_t At = IndexFixedBytes - 8 + IndexEntryBytes * I;
    Index.Volumes[I] = {GetU32(Content, At), GetU32(Content, At + 4), GetU32(Content, At + 8),
                        GetU32(Content, At + 12)};
  }
  // The seek table must say what the index says, byte for byte.
  const std::string Expected = IndexFrames(Index);
  if (Tail != Expected) {
    Index = ArchiveIndex{};
    return IndexStatus::Damaged;
  }
  return IndexStatus::Ok;
}
