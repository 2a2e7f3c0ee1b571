#pragma once
// The input of a pack into an archive, as the pass reads it, passed on unchanged with its
// CRC-32 and length for the index; it notes a Ctrl-Z, which unpacking keeping the layout may
// not give back.
#include <cstring>

#include "core/archive/archive_format.h"
#include "platform/text_file.h"

struct PgnCrcSource final : ByteSource {
  explicit PgnCrcSource(TextFile&& From) : In(std::move(From)) {}
  ptrdiff_t Read(char* Dst, size_t N) override {
    const size_t Got = ReadBlock(In, Dst, N);
    if (Got == 0 && In.Error != 0) return -In.Error;
    Crc = Crc32(std::string_view(Dst, Got), Crc);
    Bytes += Got;
    CtrlZ = CtrlZ || std::memchr(Dst, '\x1a', Got) != nullptr;
    return ptrdiff_t(Got);
  }
  FileResult Close() override { return CloseFile(In); }
  TextFile In;
  uint32_t Crc = 0;
  uint64_t Bytes = 0;
  bool CtrlZ = false;
};
