/*
 * Makes a TextFile deliver one stretch of its own file, by moving it into a byte source that F
 * then reads through and closes.
 */
#include "python/file_span.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/read_at.h"

namespace {
struct FileSpanSource final : ByteSource {
  FileSpanSource(TextFile&& From, uint64_t Offset, uint64_t Length)
      : In(std::move(From)), At(Offset), Left(Length) {}
  ptrdiff_t Read(char* Dst, size_t N) override {
    // With 100 bytes left, a request for 65536 is cut to 100, and the next call returns 0, the
    // end.
    const size_t Want = size_t(std::min<uint64_t>(N, Left));
    if (Want == 0) return 0;
    const FileResult Read = ReadFileAt(In.Fd, At, Want, Bytes);
    if (!Read) return -Read.Error;
    std::memcpy(Dst, Bytes.data(), Want);
    At += Want;
    Left -= Want;
    return ptrdiff_t(Want);
  }
  FileResult Close() override { return CloseFile(In); }
  TextFile In;
  uint64_t At;
  uint64_t Left;
  std::string Bytes;
};
}  // namespace

void ReadFileSpan(TextFile& F, uint64_t Offset, uint64_t Length) {
  // The move must come first: it leaves F without a descriptor, so resetting F in OpenSourceReader
  // does not close the file.
  auto Source = std::make_unique<FileSpanSource>(std::move(F), Offset, Length);
  OpenSourceReader(F, std::move(Source));
}
