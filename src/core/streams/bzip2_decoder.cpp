#include <bzlib.h>

#include <climits>

#include "core/streams/decoders.h"

namespace {

// Stream after stream, as bzip2 -d takes them; each block's and stream's CRC is checked. A
// block of at most 900 kB takes under 4 MB to unpack.
class Bzip2Decoder final : public DecodingSource {
 public:
  explicit Bzip2Decoder(TextFile Compressed) : DecodingSource(std::move(Compressed)) {}
  ~Bzip2Decoder() override { End(); }
  Bzip2Decoder(const Bzip2Decoder&) = delete;
  Bzip2Decoder& operator=(const Bzip2Decoder&) = delete;

 private:
  void End() {
    if (Ready_) BZ2_bzDecompressEnd(&B_);
    Ready_ = false;
  }

  bool Decode(std::string_view In, bool, size_t& Taken, char* Dst, size_t N,
              size_t& Made) override {
    if (!Ready_) {
      if (In.empty()) return true;  // no stream begun: the end, or the file's end
      B_ = bz_stream{};
      if (BZ2_bzDecompressInit(&B_, 0, 0) != BZ_OK) return Damaged("bzip2", "no memory to unpack it");
      Ready_ = true;
      Whole_ = false;
    }
    static char None = 0;
    const unsigned InLen = In.size() < UINT_MAX ? unsigned(In.size()) : UINT_MAX;
    const unsigned OutLen = N < UINT_MAX ? unsigned(N) : UINT_MAX;
    B_.next_in = In.empty() ? &None : const_cast<char*>(In.data());
    B_.avail_in = InLen;
    B_.next_out = Dst;
    B_.avail_out = OutLen;
    const int R = BZ2_bzDecompress(&B_);
    Taken = InLen - B_.avail_in;
    Made = OutLen - B_.avail_out;
    switch (R) {
      case BZ_STREAM_END:
        End();  // the next stream, if any, begins afresh
        Whole_ = true;
        return true;
      case BZ_OK:
        return true;
      case BZ_DATA_ERROR_MAGIC:
        return Damaged("bzip2", "not bzip2 data");
      case BZ_MEM_ERROR:
        return Damaged("bzip2", "no memory to unpack it");
      default:
        return Damaged("bzip2", "data integrity error");
    }
  }

  bz_stream B_{};
  bool Ready_ = false;
};

}  // namespace

std::unique_ptr<DecodingSource> MakeBzip2Decoder(TextFile Compressed) {
  return std::make_unique<Bzip2Decoder>(std::move(Compressed));
}
