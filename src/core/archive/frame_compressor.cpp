#include "core/archive/frame_compressor.h"

#include <zstd.h>

// Every volume and its frame fit the index's 32-bit lengths.
static_assert(ZSTD_COMPRESSBOUND(MaxVolumeBytes) <= UINT32_MAX);

FrameCompressor::FrameCompressor(int Level) : Ctx(ZSTD_createCCtx()), Level(Level) {}

FrameCompressor::~FrameCompressor() { ZSTD_freeCCtx(Ctx); }

bool FrameCompressor::Compress(std::string_view Volume, FrameBytes& Frame) {
  Frame = FrameBytes{};
  if (!Ctx) return false;
  // Set again for each frame: a failed call may leave the context's settings in any state.
  ZSTD_CCtx_reset(Ctx, ZSTD_reset_session_and_parameters);
  const bool Set = !ZSTD_isError(ZSTD_CCtx_setParameter(Ctx, ZSTD_c_compressionLevel, Level)) &&
                   !ZSTD_isError(ZSTD_CCtx_setParameter(Ctx, ZSTD_c_checksumFlag, 1)) &&
                   !ZSTD_isError(ZSTD_CCtx_setParameter(Ctx, ZSTD_c_contentSizeFlag, 1)) &&
                   !ZSTD_isError(ZSTD_CCtx_setParameter(Ctx, ZSTD_c_nbWorkers, 0)) &&
                   !ZSTD_isError(ZSTD_CCtx_setParameter(Ctx, ZSTD_c_windowLog, ArchiveWindowLog));
  if (!Set) return false;
  // Only the pages the frame takes of the bound are ever touched.
  MappedBlock Out(ZSTD_compressBound(Volume.size()));
  if (!Out.Data()) return false;
  const size_t Made = ZSTD_compress2(Ctx, Out.Data(), Out.Size(), Volume.data(), Volume.size());
  if (ZSTD_isError(Made)) return false;
  Frame = FrameBytes{std::move(Out), Made};
  return true;
}

VolumeEntry VolumeEntryOf(std::string_view Frame, uint64_t PackedBytes, uint32_t Games) {
  return VolumeEntry{uint32_t(Frame.size()), uint32_t(PackedBytes), Games, Crc32(Frame)};
}

