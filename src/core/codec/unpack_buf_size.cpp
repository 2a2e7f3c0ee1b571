#include "core/codec/unpack_buf_size.h"

#include <algorithm>
#include <cstddef>

#include "core/dictionary/move_code_order.h"
#include "core/dictionary/packed_format.h"
#include "core/dictionary/tag_code_order.h"

namespace {

// Both dictionaries hold the same words in code order as in their sorted tables, so the size
// is known when the program is built and a pass spends nothing on it.
template <size_t N>
constexpr uint32_t Longest(const char* const (&Words)[N]) {
  size_t Most = 0;
  for (const char* W : Words) {
    size_t Len = 0;
    while (W[Len] != 0) ++Len;
    Most = std::max(Most, Len);
  }
  return uint32_t(Most);
}

// Every packed byte gives at most one token and its space (a two-byte code gives one token for
// two bytes, a literal byte one character), so a line decodes to at most this many characters.
constexpr uint32_t DecodedMax(uint32_t LongestToken) { return MaxPackedSection * (LongestToken + 1); }

constexpr uint32_t TagSectionMax() {
  // The last space becomes CR LF, and each "] [" gains one byte; every such boundary needs
  // at least two packed bytes. A line too long for a PGN file is ended at a space, one byte
  // more; any two lines side by side then hold more than 255 characters.
  const uint32_t Decoded = DecodedMax(Longest(TagCodeOrder));
  return Decoded + 1 + MaxPackedSection / 2 + 2 * (Decoded / 255 + 1) + 4;
}

constexpr uint32_t MoveTextMax() {
  // Every packed byte gives at most one space, and every second space a move number of at
  // most five characters ("2499."), besides the leading "1.".
  const uint32_t Spaces = MaxPackedSection;
  const uint32_t Body = DecodedMax(Longest(MoveCodeOrder)) + 2 + (Spaces / 2) * 5;
  // A break follows at least WrapColumn characters of a line; a word too long for a PGN line may
  // take three bytes of line ends more, and it is longer than 128 characters.
  const uint32_t Breaks = 2 * (Body / WrapColumn + 2) + 3 * (Body / 128 + 1);
  // The result with its space, CR LF, the NUL, and the room the renumbering keeps free.
  return Body + Breaks + 9 + 2 + 1 + 32;
}

constexpr uint32_t kUnpackBufSize = std::max({uint32_t(BufSizeBytes), TagSectionMax(), MoveTextMax()});

}  // namespace

uint32_t UnpackBufSize() { return kUnpackBufSize; }
