// Every stored packed file holds codes whose meaning is the place of a word in these lists:
// a changed, added, removed or moved word changes what existing files unpack to.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string_view>

#include "core/dictionary/move_code_order.h"
#include "core/dictionary/tag_code_order.h"

namespace {

// FNV-1a, 64 bits, over each word followed by a NUL, so that a moved boundary between two
// words changes it too.
uint64_t Digest(std::span<const char* const> Words) {
  uint64_t H = 14695981039346656037ull;
  for (const char* Word : Words) {
    const std::string_view W(Word, std::char_traits<char>::length(Word) + 1);
    for (const char Ch : W) H = (H ^ static_cast<unsigned char>(Ch)) * 1099511628211ull;
  }
  return H;
}

TEST(CodeOrderDigest, TheStoredWordsAreUnchanged) {
  EXPECT_EQ(std::size(TagCodeOrder), 616u);
  EXPECT_EQ(Digest(TagCodeOrder), 13132254162560967395ull);
  EXPECT_EQ(std::size(MoveCodeOrder), 872u);
  EXPECT_EQ(Digest(MoveCodeOrder), 3146316424743139805ull);
}

}  // namespace
