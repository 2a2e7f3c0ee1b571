#pragma once
// The buffer a pack pass packs each section into.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/dictionary/packed_format.h"

struct SectionBufRec {
  std::unique_ptr<char[]> GameBuf;  // BufSize bytes, a NUL-terminated text
  size_t GameBufLen = 0;  // the length of the section the pack pass read last into GameBuf
  uint32_t BufSize = 0;   // BufSizeBytes
};

inline void InitSectionBuf(SectionBufRec& Buf) {
  Buf.BufSize = BufSizeBytes;
  Buf.GameBuf = std::make_unique<char[]>(Buf.BufSize);
}
