#pragma once
// Size of the two work buffers during an unpack pass.
#include <cstdint>

// The bytes that GameBuf and OutBuf need so that any line the packer can write (at most
// MaxPackedSection bytes) decodes and renumbers without overflow, with its NUL. Computed from
// the longest tokens of both dictionaries; never less than BufSizeBytes.
uint32_t UnpackBufSize();
