#pragma once
// The compressed formats a stream of bytes may be in, told by their magic numbers: the one
// home of those numbers.
#include <string_view>

enum class StreamKind { Plain, Zstd, Gzip, Bzip2, Xz, Lz4, Zip };

// What the first bytes of a stream tell: the format whose magic number they begin with, else
// Plain; MayBeMore when they are a shorter start of some magic number, so that more bytes
// could still name a format.
struct StreamHeadRec {
  StreamKind Kind = StreamKind::Plain;
  bool MayBeMore = false;
};

// Each magic number as its own tool writes it. A zstd stream may begin with a skippable frame
// (those of pzstd and of lichess's exports, and the opening frame of an archive).
StreamHeadRec StreamKindOf(std::string_view Head);

// "gzip", "zstd", "xz", "bzip2", "lz4", "zip"; empty for Plain.
std::string_view StreamKindName(StreamKind Kind);

// Whether the program reads what a stream of that format holds (OpenDecoder).
bool IsDecodable(StreamKind Kind);
