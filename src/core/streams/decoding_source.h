#pragma once
// What a compressed stream holds, read as plain bytes: a decoder of one format is a ByteSource
// over the compressed file it owns, read a block at a time, in a memory bounded whatever the
// input. It tells how many compressed bytes it has taken, for a meter against the file's
// size, and why the stream could not be read to its end (damage, a cut) in words of its own.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/text_file.h"
#include "core/streams/stream_kind.h"

// The most memory a stream may need for its window (zstd) or dictionary (xz): more is
// refused. It takes every zstd level without --long and every xz preset (xz -9 needs 65 MiB).
inline constexpr uint64_t MaxDecoderMemory = uint64_t(1) << 27;
inline constexpr std::string_view CutShortStreamMessage = "compressed data ends early";

class DecodingSource : public ByteSource {
 public:
  explicit DecodingSource(TextFile Compressed) : In_(std::move(Compressed)) {}
  // Up to N bytes; 0 when the stream ended whole; -EIO (and Damage) on damage or a cut, or
  // the system's error negated when reading the file failed. After a failure, the same again.
  ptrdiff_t Read(char* Dst, size_t N) final;
  FileResult Close() final;
  // The compressed bytes taken so far, counted from the file's first byte.
  uint64_t CompressedBytesTaken() const;
  // Why the stream could not be read to its end, in words ("gzip data damaged: ..."); empty
  // while it could, and when reading the file failed (the system's error tells that).
  const std::string& Damage() const { return Damage_; }

 protected:
  // One step: takes what it can of In (Taken) and makes at most N bytes at Dst (Made). Last:
  // the file has ended and In is empty. False on damage, with Damage_ set.
  virtual bool Decode(std::string_view In, bool Last, size_t& Taken, char* Dst, size_t N,
                      size_t& Made) = 0;
  // "gzip data damaged: WHY".
  bool Damaged(std::string_view Format, std::string_view Why);
  // The stream needs more memory than MaxDecoderMemory.
  bool TooLarge(std::string_view Format);

  std::string Damage_;
  // The bytes taken end a whole stream (member, frame) and no other has begun: the file may
  // end here.
  bool Whole_ = false;

 private:
  ptrdiff_t Fail(int Error);

  TextFile In_;
  bool Failed_ = false;
  int Error_ = 0;
};

// A decoder of Kind over Compressed, open at the stream's first byte (or at a byte of it
// already buffered); null for a kind that is not decodable (IsDecodable).
std::unique_ptr<DecodingSource> OpenDecoder(StreamKind Kind, TextFile Compressed);
// From now on F reads what the stream of Kind that it holds makes: its unread bytes and the
// rest of its file are the compressed stream. False, F untouched, for a kind not decodable.
bool DecodeFile(TextFile& F, StreamKind Kind);
// The decoder that F reads, or null when it reads none.
const DecodingSource* DecoderOf(const TextFile& F);
