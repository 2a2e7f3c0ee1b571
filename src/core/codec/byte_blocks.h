#pragma once
// Eight bytes of a line looked at as one number, for the scans that test a block at a time.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace byte_blocks {

inline constexpr uint64_t Ones = 0x0101010101010101ull;
inline constexpr uint64_t Low7 = 0x7F7F7F7F7F7F7F7Full;
inline constexpr uint64_t Highs = 0x8080808080808080ull;

// The bytes at P as one number, character I in bits 8I to 8I+7, whatever the machine.
inline uint64_t LoadLittle(const char* P) {
  uint64_t Block;
  std::memcpy(&Block, P, 8);
  if constexpr (std::endian::native == std::endian::big) {
    uint64_t Swapped = 0;
    for (int I = 0; I < 8; ++I) Swapped |= ((Block >> (8 * I)) & 0xFF) << (8 * (7 - I));
    return Swapped;
  }
  return Block;
}

// 0x80 in the lowest byte of Block equal to Byte; the bytes above it may be marked wrongly,
// so only the lowest mark counts. 0 when no byte is equal.
inline uint64_t FirstEqualMark(uint64_t Block, uint8_t Byte) {
  const uint64_t X = Block ^ (Ones * Byte);
  return (X - Ones) & ~X & Highs;
}

// 0x80 in each byte of Block equal to Byte, 0 elsewhere; exact in every byte.
inline uint64_t BytesEqual(uint64_t Block, uint8_t Byte) {
  const uint64_t X = Block ^ (Ones * Byte);
  return ~(((X & Low7) + Low7) | X | Low7);
}

// Copies the N bytes at Src to Dst sixteen at a time, inline: a short line costs a few moves
// instead of a call. Both sides must have room for N rounded up to 16.
inline constexpr size_t CopyBlock = 16;
inline void CopyInBlocks(char* Dst, const char* Src, size_t N) {
  for (size_t I = 0; I < N; I += CopyBlock) std::memcpy(Dst + I, Src + I, CopyBlock);
}

}  // namespace byte_blocks
