/*
 * Lets a compressed file be read as if it were plain. Read refills the compressed buffer when it
 * is used up and hands the unread bytes to the format's Decode, step after step, until plain bytes
 * come out, the stream ends whole or something fails. A failure is kept, and later reads return it
 * again without touching the decoder.
 */
#include "core/streams/decoding_source.h"

#include <cerrno>

#include "core/streams/decoders.h"

ptrdiff_t DecodingSource::Fail(int Error) {
  Failed_ = true;
  Error_ = Error;
  return -Error;
}

bool DecodingSource::Damaged(std::string_view Format, std::string_view Why) {
  Damage_ = std::string(Format) + " data damaged: " + std::string(Why);
  // The libraries' words, begun in lower case as the program's messages are.
  char& First = Damage_[Format.size() + sizeof " data damaged: " - 1];
  if (First >= 'A' && First <= 'Z') First = char(First - 'A' + 'a');
  return false;
}

bool DecodingSource::TooLarge(std::string_view Format) {
  Damage_ = std::string(Format) + " data needs more than " +
            std::to_string(MaxDecoderMemory >> 20) + " MiB of memory to unpack";
  return false;
}

ptrdiff_t DecodingSource::Read(char* Dst, size_t N) {
  if (Failed_) return Fail(Error_);
  if (N == 0) return 0;
  for (;;) {
    if (In_.Pos == In_.End) {
      if (const FillResult Filled = FillBuffer(In_); Filled.Error != 0) return Fail(Filled.Error);
    }
    const std::string_view In(ReadBytes(In_) + In_.Pos, In_.End - In_.Pos);
    // The buffer is refilled only once used up, so an empty In means the file has ended. Decode is
    // still called then, as it may hold output not yet handed over.
    const bool Last = In.empty();
    size_t Taken = 0;
    size_t Made = 0;
    if (!Decode(In, Last, Taken, Dst, N, Made)) return Fail(EIO);
    In_.Pos += Taken;
    if (Made > 0) return ptrdiff_t(Made);
    if (Last) {
      if (Whole_) return 0;
      Damage_ = CutShortStreamMessage;
      return Fail(EIO);
    }
    // A step that neither took nor made anything would be taken again for ever.
    if (Taken == 0) {
      Damage_ = "compressed data not understood";
      return Fail(EIO);
    }
  }
}

FileResult DecodingSource::Close() { return CloseFile(In_); }

uint64_t DecodingSource::CompressedBytesTaken() const {
  // Bytes buffered but not yet decoded do not count: at offset 65536 with 1000 unread, 64536 are
  // taken.
  const int64_t Taken = In_.Offset - int64_t(In_.End - In_.Pos);
  return Taken > 0 ? uint64_t(Taken) : 0;
}

std::unique_ptr<DecodingSource> OpenDecoder(StreamKind Kind, TextFile Compressed) {
  switch (Kind) {
    case StreamKind::Zstd:
      return MakeZstdDecoder(std::move(Compressed));
    case StreamKind::Gzip:
      return MakeGzipDecoder(std::move(Compressed));
    case StreamKind::Bzip2:
      return MakeBzip2Decoder(std::move(Compressed));
    case StreamKind::Xz:
      return MakeXzDecoder(std::move(Compressed));
    default:
      return nullptr;
  }
}

bool DecodeFile(TextFile& F, StreamKind Kind) {
  // This test must come before the move, which would take the file out of F even when no decoder
  // could be made.
  if (!IsDecodable(Kind)) return false;
  std::unique_ptr<DecodingSource> Source = OpenDecoder(Kind, std::move(F));
  OpenSourceReader(F, std::move(Source));
  return true;
}

const DecodingSource* DecoderOf(const TextFile& F) {
  return dynamic_cast<const DecodingSource*>(F.Source.get());
}
