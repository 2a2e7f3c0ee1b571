#include <zstd.h>
#include <zstd_errors.h>

#include "core/streams/decoders.h"

namespace {

// Frame after frame, skippable frames passed over, each frame's checksum checked when it has
// one; the window is held to MaxDecoderMemory.
class ZstdDecoder final : public DecodingSource {
 public:
  explicit ZstdDecoder(TextFile Compressed)
      : DecodingSource(std::move(Compressed)), D_(ZSTD_createDCtx()) {
    int Log = 10;
    while ((uint64_t(1) << (Log + 1)) <= MaxDecoderMemory) ++Log;
    if (D_) ZSTD_DCtx_setParameter(D_, ZSTD_d_windowLogMax, Log);
  }
  ~ZstdDecoder() override { ZSTD_freeDCtx(D_); }
  ZstdDecoder(const ZstdDecoder&) = delete;
  ZstdDecoder& operator=(const ZstdDecoder&) = delete;

 private:
  bool Decode(std::string_view In, bool, size_t& Taken, char* Dst, size_t N,
              size_t& Made) override {
    if (!D_) return Damaged("zstd", "no memory to unpack it");
    ZSTD_inBuffer Src{In.data(), In.size(), 0};
    ZSTD_outBuffer Out{Dst, N, 0};
    const size_t R = ZSTD_decompressStream(D_, &Out, &Src);
    Taken = Src.pos;
    Made = Out.pos;
    if (ZSTD_isError(R)) {
      if (ZSTD_getErrorCode(R) == ZSTD_error_frameParameter_windowTooLarge) return TooLarge("zstd");
      return Damaged("zstd", ZSTD_getErrorName(R));
    }
    // 0: a frame ended and all it holds is made; else a frame is under way.
    if (Taken > 0 || Made > 0) Whole_ = R == 0;
    return true;
  }

  ZSTD_DCtx* D_;
};

}  // namespace

std::unique_ptr<DecodingSource> MakeZstdDecoder(TextFile Compressed) {
  return std::make_unique<ZstdDecoder>(std::move(Compressed));
}
