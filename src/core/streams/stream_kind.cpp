#include "core/streams/stream_kind.h"

namespace {

// A magic number: Bytes, each byte compared under its Mask byte (all bits when Mask is
// shorter).
struct MagicRec {
  StreamKind Kind;
  std::string_view Bytes;
  std::string_view Mask;
};

using namespace std::string_view_literals;

// bzip2 is "BZh", the block size digit and the magic of the first block (or of the end of an
// empty stream). A skippable frame (any low nibble) begins some zstd files and some lz4 files
// alike: it is named zstd's.
constexpr MagicRec Magics[] = {
    {StreamKind::Gzip, "\x1F\x8B"sv, ""sv},
    {StreamKind::Zstd, "\x28\xB5\x2F\xFD"sv, ""sv},
    {StreamKind::Zstd, "\x50\x2A\x4D\x18"sv, "\xF0"sv},
    {StreamKind::Xz, "\xFD\x37\x7A\x58\x5A\x00"sv, ""sv},
    {StreamKind::Bzip2, "BZh\x30\x31\x41\x59\x26\x53\x59"sv, "\xFF\xFF\xFF\xF0"sv},
    {StreamKind::Bzip2, "BZh\x30\x17\x72\x45\x38\x50\x90"sv, "\xFF\xFF\xFF\xF0"sv},
    {StreamKind::Lz4, "\x04\x22\x4D\x18"sv, ""sv},
    {StreamKind::Lz4, "\x02\x21\x4C\x18"sv, ""sv},  // the legacy frame
    {StreamKind::Zip, "PK\x03\x04"sv, ""sv},
    {StreamKind::Zip, "PK\x05\x06"sv, ""sv},  // an empty archive
    {StreamKind::Zip, "PK\x07\x08"sv, ""sv},  // a spanned archive
};

enum class Match { No, Partial, Whole };

// Whether Head begins with the magic number (Whole), or is a shorter start of it (Partial).
Match MatchStart(std::string_view Head, const MagicRec& M) {
  const size_t N = Head.size() < M.Bytes.size() ? Head.size() : M.Bytes.size();
  for (size_t I = 0; I < N; ++I) {
    const unsigned char Mask = I < M.Mask.size() ? static_cast<unsigned char>(M.Mask[I]) : 0xFF;
    if ((static_cast<unsigned char>(Head[I]) & Mask) !=
        (static_cast<unsigned char>(M.Bytes[I]) & Mask))
      return Match::No;
  }
  return N == M.Bytes.size() ? Match::Whole : Match::Partial;
}

}  // namespace

StreamHeadRec StreamKindOf(std::string_view Head) {
  StreamHeadRec R;
  for (const MagicRec& M : Magics) {
    const Match Found = MatchStart(Head, M);
    if (Found == Match::Whole) return StreamHeadRec{M.Kind, false};
    R.MayBeMore = R.MayBeMore || Found == Match::Partial;
  }
  return R;
}

std::string_view StreamKindName(StreamKind Kind) {
  switch (Kind) {
    case StreamKind::Zstd:
      return "zstd";
    case StreamKind::Gzip:
      return "gzip";
    case StreamKind::Bzip2:
      return "bzip2";
    case StreamKind::Xz:
      return "xz";
    case StreamKind::Lz4:
      return "lz4";
    case StreamKind::Zip:
      return "zip";
    case StreamKind::Plain:
      break;
  }
  return {};
}

bool IsDecodable(StreamKind Kind) {
  return Kind == StreamKind::Zstd || Kind == StreamKind::Gzip || Kind == StreamKind::Bzip2 ||
         Kind == StreamKind::Xz;
}
