// First-occurrence replacement in NUL-terminated texts of the caller's buffers; nothing is
// allocated, and no result is written past Capacity.
#include "core/textutil/replace_in_buffer.h"

#include <cstring>
#include <string_view>

bool ReplaceInBuffer(const char* New, const char* Old, char* Buf, char* Spare, size_t Capacity,
                     bool* Overflow) {
  if (Overflow) *Overflow = false;
  const void* Nul = std::memchr(Buf, 0, Capacity);
  const size_t Len = Nul ? size_t(static_cast<const char*>(Nul) - Buf) : Capacity;
  const std::string_view Text(Buf, Len);
  const std::string_view OldText(Old);
  if (OldText.empty()) return false;
  const size_t P = Text.find(OldText);
  if (P == std::string_view::npos) return false;
  const size_t LN = std::strlen(New), LO = OldText.size();
  // The text in Buf must end inside Buf, and the result with its NUL must fit; a growing
  // replacement is built in Spare.
  const bool Fits = Len < Capacity && Len - LO + LN < Capacity && (LN <= LO || Spare);
  if (!Fits) {
    if (Overflow) *Overflow = true;
    return false;
  }
  if (LN > LO) {
    std::memcpy(Spare, Buf, P);
    std::memcpy(Spare + P, New, LN);
    std::memcpy(Spare + P + LN, Buf + P + LO, Len - P - LO + 1);
    std::memcpy(Buf, Spare, Len - LO + LN + 1);
    return true;
  }
  std::memmove(Buf + P, New, LN);
  // The tail moves toward the start of the buffer, terminator included.
  if (LN < LO) std::memmove(Buf + P + LN, Buf + P + LO, Len - P - LO + 1);
  return true;
}
