/*
 * Parses little-endian zstd headers from bytes already in memory, keeping no state between calls.
 * The frame header is read first and yields its own length. From there each block header tells how
 * many stored bytes to step over and whether another block follows.
 */
#include "core/archive/zstd_frame.h"

#include "core/archive/archive_format.h"

uint32_t LoadU32(std::string_view B, size_t At) {
  uint32_t V = 0;
  for (int I = 3; I >= 0; --I) V = (V << 8) | static_cast<unsigned char>(B[At + size_t(I)]);
  return V;
}

FrameHeadStatus ReadZstdFrameHead(std::string_view Bytes, ZstdFrameHead& Head) {
  Head = ZstdFrameHead{};
  if (Bytes.size() < 5) return FrameHeadStatus::NeedMore;
  if (LoadU32(Bytes, 0) != ZstdFrameMagic) return FrameHeadStatus::Bad;
  const unsigned Descriptor = static_cast<unsigned char>(Bytes[4]);
  if (Descriptor & 0x08) return FrameHeadStatus::Bad;  // the reserved bit
  const bool SingleSegment = (Descriptor & 0x20) != 0;
  static constexpr size_t DictBytes[] = {0, 1, 2, 4};
  const size_t Dict = DictBytes[Descriptor & 3];
  const unsigned SizeFlag = Descriptor >> 6;
  const size_t SizeBytes = SizeFlag == 0 ? (SingleSegment ? 1 : 0) : size_t(1) << SizeFlag;
  const size_t At = 5 + (SingleSegment ? 0 : 1) + Dict;
  // Set before the length check, so a NeedMore returned below already tells the caller how many
  // bytes the header takes.
  Head.HeaderBytes = At + SizeBytes;
  if (Bytes.size() < Head.HeaderBytes) return FrameHeadStatus::NeedMore;
  uint64_t DictId = 0;
  for (size_t I = 0; I < Dict; ++I)
    DictId |= uint64_t(static_cast<unsigned char>(Bytes[At - Dict + I])) << (8 * I);
  // An id field that is present but holds 0 counts as no dictionary.
  Head.HasDictionary = DictId != 0;
  Head.HasContentSize = SizeBytes > 0;
  for (size_t I = 0; I < SizeBytes; ++I)
    Head.ContentSize |= uint64_t(static_cast<unsigned char>(Bytes[At + I])) << (8 * I);
  // The two-byte form is stored less 256: bytes 2C 01 read as 300 and mean 556.
  if (SizeBytes == 2) Head.ContentSize += 256;
  Head.HasChecksum = (Descriptor & 0x04) != 0;
  return FrameHeadStatus::Ok;
}

// Bytes must hold three bytes, as no length is checked here.
bool ReadZstdBlockHead(std::string_view Bytes, ZstdBlockHead& Block) {
  const uint32_t H = uint32_t(static_cast<unsigned char>(Bytes[0])) |
                     uint32_t(static_cast<unsigned char>(Bytes[1])) << 8 |
                     uint32_t(static_cast<unsigned char>(Bytes[2])) << 16;
  Block.Last = (H & 1) != 0;
  const unsigned Type = (H >> 1) & 3;
  const size_t Size = H >> 3;
  // The limit covers an RLE block too, whose Size is the length it expands to.
  if (Type == 3 || Size > ZstdMaxBlockBytes) return false;
  Block.StoredBytes = Type == 1 ? 1 : Size;  // an RLE block stores its one byte
  return true;
}
