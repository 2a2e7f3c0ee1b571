#pragma once
// The decoder of each format, made by OpenDecoder.
#include <memory>

#include "core/streams/decoding_source.h"

std::unique_ptr<DecodingSource> MakeZstdDecoder(TextFile Compressed);
std::unique_ptr<DecodingSource> MakeGzipDecoder(TextFile Compressed);
std::unique_ptr<DecodingSource> MakeBzip2Decoder(TextFile Compressed);
std::unique_ptr<DecodingSource> MakeXzDecoder(TextFile Compressed);
