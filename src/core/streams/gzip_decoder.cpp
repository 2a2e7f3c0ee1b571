/*
 * Unpacks gzip data with zlib, as the Decode step that DecodingSource repeats. One inflate state
 * serves all members: the constructor sets it up, Decode resets it between members and the
 * destructor frees it.
 */
#include <zlib.h>

#include <climits>

#include "core/streams/decoders.h"

namespace {

// Member after member, as gzip -d takes them; each member's CRC-32 and length are checked.
class GzipDecoder final : public DecodingSource {
 public:
  explicit GzipDecoder(TextFile Compressed) : DecodingSource(std::move(Compressed)) {
    // A constructor has no result to give, so a failure is kept in Ready_ and the first Decode
    // reports it.
    Ready_ = inflateInit2(&Z_, 16 + MAX_WBITS) == Z_OK;  // 16: the gzip wrapper, not zlib's
  }
  ~GzipDecoder() override {
    if (Ready_) inflateEnd(&Z_);
  }
  GzipDecoder(const GzipDecoder&) = delete;
  GzipDecoder& operator=(const GzipDecoder&) = delete;

 private:
  bool Decode(std::string_view In, bool, size_t& Taken, char* Dst, size_t N,
              size_t& Made) override {
    if (!Ready_) return Damaged("gzip", "no memory to unpack it");
    // The reset waits for further bytes, so Whole_ stays set when the file ends right after a
    // member.
    if (Whole_ && !In.empty()) {
      inflateReset(&Z_);  // the next member
      Whole_ = false;
    }
    static const unsigned char None = 0;
    const uInt InLen = In.size() < UINT_MAX ? uInt(In.size()) : UINT_MAX;
    const uInt OutLen = N < UINT_MAX ? uInt(N) : UINT_MAX;
    Z_.next_in = In.empty() ? const_cast<Bytef*>(&None)
                            : reinterpret_cast<Bytef*>(const_cast<char*>(In.data()));
    Z_.avail_in = InLen;
    Z_.next_out = reinterpret_cast<Bytef*>(Dst);
    Z_.avail_out = OutLen;
    const int R = inflate(&Z_, Z_NO_FLUSH);
    Taken = InLen - Z_.avail_in;
    Made = OutLen - Z_.avail_out;
    switch (R) {
      case Z_STREAM_END:
        Whole_ = true;
        return true;
      case Z_OK:
      case Z_BUF_ERROR:  // nothing could be done: more input is needed
        // If the file ended inside a member, Whole_ is still false and nothing is made, which Read
        // reports as a cut.
        return true;
      case Z_MEM_ERROR:
        return Damaged("gzip", "no memory to unpack it");
      default:
        return Damaged("gzip", Z_.msg ? Z_.msg : "not gzip data");
    }
  }

  z_stream Z_{};
  bool Ready_ = false;
};

}  // namespace

std::unique_ptr<DecodingSource> MakeGzipDecoder(TextFile Compressed) {
  return std::make_unique<GzipDecoder>(std::move(Compressed));
}
