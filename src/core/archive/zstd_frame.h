#pragma once
// The framing of zstd's format, read without decoding: a frame's header, and the block
// headers that give its length, so that a reader of a stream finds where a frame ends.
#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr size_t ZstdBlockHeaderBytes = 3;
inline constexpr size_t ZstdChecksumBytes = 4;
inline constexpr size_t ZstdMaxBlockBytes = size_t(1) << 17;
// The longest frame header: magic, descriptor, window, dictionary id, content size.
inline constexpr size_t ZstdMaxHeaderBytes = 18;

struct ZstdFrameHead {
  size_t HeaderBytes = 0;
  bool HasContentSize = false;
  uint64_t ContentSize = 0;
  bool HasChecksum = false;
  bool HasDictionary = false;
};

enum class FrameHeadStatus { Ok, NeedMore, Bad };

// Reads the header at the start of Bytes (beginning with the frame's magic number).
FrameHeadStatus ReadZstdFrameHead(std::string_view Bytes, ZstdFrameHead& Head);

struct ZstdBlockHead {
  bool Last = false;
  size_t StoredBytes = 0;  // of the block's content, after its header
};

// Reads the block header of ZstdBlockHeaderBytes bytes; false for a reserved block type or
// a block longer than zstd's largest.
bool ReadZstdBlockHead(std::string_view Bytes, ZstdBlockHead& Block);

uint32_t LoadU32(std::string_view Bytes, size_t At);
