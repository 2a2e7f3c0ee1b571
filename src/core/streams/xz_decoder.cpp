#include <lzma.h>

#include "core/streams/decoders.h"

namespace {

// Stream after stream (and the padding between them), as xz -d takes them; each block's
// check is verified. The dictionary is held to MaxDecoderMemory.
class XzDecoder final : public DecodingSource {
 public:
  explicit XzDecoder(TextFile Compressed) : DecodingSource(std::move(Compressed)) {
    Ready_ = lzma_stream_decoder(&S_, MaxDecoderMemory, LZMA_CONCATENATED) == LZMA_OK;
  }
  ~XzDecoder() override { lzma_end(&S_); }
  XzDecoder(const XzDecoder&) = delete;
  XzDecoder& operator=(const XzDecoder&) = delete;

 private:
  bool Decode(std::string_view In, bool Last, size_t& Taken, char* Dst, size_t N,
              size_t& Made) override {
    if (!Ready_) return Damaged("xz", "no memory to unpack it");
    S_.next_in = reinterpret_cast<const uint8_t*>(In.data());
    S_.avail_in = In.size();
    S_.next_out = reinterpret_cast<uint8_t*>(Dst);
    S_.avail_out = N;
    // Concatenated streams end only where the input does: the decoder is told so.
    const lzma_ret R = lzma_code(&S_, Last ? LZMA_FINISH : LZMA_RUN);
    Taken = In.size() - S_.avail_in;
    Made = N - S_.avail_out;
    switch (R) {
      case LZMA_STREAM_END:
        Whole_ = true;
        return true;
      case LZMA_OK:
      case LZMA_BUF_ERROR:  // nothing could be done: with the input's end, it is cut short
        return true;
      case LZMA_MEMLIMIT_ERROR:
        return TooLarge("xz");
      case LZMA_MEM_ERROR:
        return Damaged("xz", "no memory to unpack it");
      case LZMA_FORMAT_ERROR:
        return Damaged("xz", "not xz data");
      case LZMA_OPTIONS_ERROR:
        return Damaged("xz", "options not supported");
      default:
        return Damaged("xz", "compressed data is corrupt");
    }
  }

  lzma_stream S_ = LZMA_STREAM_INIT;
  bool Ready_ = false;
};

}  // namespace

std::unique_ptr<DecodingSource> MakeXzDecoder(TextFile Compressed) {
  return std::make_unique<XzDecoder>(std::move(Compressed));
}
