/*
 * Checks a stored frame and unpacks it into a buffer kept between calls. Decode runs the header
 * and length tests first, then the CRC, and decompresses only what passed them. A caller without
 * the index's entry at that time can keep Seen and give it to CompareEntry later.
 */
#include "core/archive/frame_decoder.h"

#include <zstd.h>
#include <zstd_errors.h>

#include "core/archive/zstd_frame.h"
#include "core/dictionary/packed_format.h"

struct FrameDecoder::Context {
  ZSTD_DCtx* D = ZSTD_createDCtx();
  ~Context() { ZSTD_freeDCtx(D); }
};

size_t MaxVolumeFrameBytes() { return ZSTD_COMPRESSBOUND(MaxVolumeBytes); }

FrameDecoder::FrameDecoder() : Ctx(std::make_unique<Context>()) {}
FrameDecoder::~FrameDecoder() = default;

// The order decides which fault is told when several fields differ: a wrong frame length hides a
// wrong CRC.
ArchiveFault CompareEntry(const VolumeEntry& Seen, const VolumeEntry& Listed) {
  if (Seen.FrameBytes != Listed.FrameBytes) return ArchiveFault::FrameLength;
  if (Seen.PackedBytes != Listed.PackedBytes) return ArchiveFault::ContentSize;
  if (Seen.FrameCrc != Listed.FrameCrc) return ArchiveFault::FrameCrc;
  if (Seen.Games != Listed.Games) return ArchiveFault::Games;
  return ArchiveFault::None;
}

ArchiveFault FrameDecoder::Decode(std::string_view Frame, const VolumeEntry* Listed,
                                  VolumeEntry& Seen, std::string_view& Volume) {
  Seen = VolumeEntry{};
  Volume = {};
  ZstdFrameHead Head;
  const FrameHeadStatus S = ReadZstdFrameHead(Frame, Head);
  if (S == FrameHeadStatus::Bad) return ArchiveFault::NotAFrame;
  if (S == FrameHeadStatus::NeedMore) return ArchiveFault::CutShort;
  if (!Head.HasContentSize) return ArchiveFault::NoContentSize;
  if (!Head.HasChecksum) return ArchiveFault::NoChecksum;
  if (Head.HasDictionary) return ArchiveFault::Dictionary;
  // Must come before the casts below, which would cut longer lengths to 32 bits. It also bounds
  // the buffer that a header's claimed size can ask for.
  if (Head.ContentSize > MaxVolumeBytes || Frame.size() > MaxVolumeFrameBytes())
    return ArchiveFault::TooLarge;
  Seen.FrameBytes = uint32_t(Frame.size());
  Seen.PackedBytes = uint32_t(Head.ContentSize);
  if (Listed && Seen.FrameBytes != Listed->FrameBytes) return ArchiveFault::FrameLength;
  if (Listed && Seen.PackedBytes != Listed->PackedBytes) return ArchiveFault::ContentSize;
  Seen.FrameCrc = Crc32(Frame);
  if (Listed && Seen.FrameCrc != Listed->FrameCrc) return ArchiveFault::FrameCrc;
  // Finds where the first frame ends. ZSTD_decompressDCtx would go on into a second frame, so 1000
  // stored bytes whose frame ends at 900 are refused here.
  const size_t Whole = ZSTD_findFrameCompressedSize(Frame.data(), Frame.size());
  if (ZSTD_isError(Whole)) return ArchiveFault::Corrupt;
  if (Whole != Frame.size()) return ArchiveFault::FrameLength;
  // An empty volume still asks for one byte, so Out is never null when zstd gets it.
  const size_t Need = Head.ContentSize > 0 ? size_t(Head.ContentSize) : 1;
  // The buffer only grows: after a volume of 1000 bytes, one of 600 reuses it.
  if (OutCap < Need) {
    Out = std::make_unique_for_overwrite<char[]>(Need);
    OutCap = Need;
  }
  const size_t Got = ZSTD_decompressDCtx(Ctx->D, Out.get(), OutCap, Frame.data(), Frame.size());
  if (ZSTD_isError(Got))
    return ZSTD_getErrorCode(Got) == ZSTD_error_checksum_wrong ? ArchiveFault::Checksum
                                                                : ArchiveFault::Corrupt;
  if (Got != Head.ContentSize) return ArchiveFault::Corrupt;
  Volume = std::string_view(Out.get(), Got);
  return ArchiveFault::None;
}
