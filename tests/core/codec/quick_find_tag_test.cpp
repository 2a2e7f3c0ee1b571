// The hashed tag lookup of the pack pass against FindTag, the search it stands in front of.
#include "core/codec/quick_find_tag.h"

#include <gtest/gtest.h>

#include <string>

#include "core/dictionary/tag_table.h"

namespace {

TEST(QuickFindTag, GivesWhatFindTagGives) {
  for (int I = 1; I <= TagTableSize; ++I) {
    const std::string Word = TagRow(I).Token;
    EXPECT_EQ(QuickFindTag(Word), I) << Word;
    EXPECT_EQ(FindTag(Word), I) << Word;
    // Near misses, among them words that share the first and last 8 characters of a long one.
    std::string Middle = Word;
    if (Middle.size() > 16) Middle[Middle.size() / 2] ^= 1;
    for (const std::string& Near : {Word + "]", Word.substr(1), Word.substr(0, Word.size() - 1),
                                    Word + std::string(1, '\0'), Middle, "\"" + Word}) {
      EXPECT_EQ(QuickFindTag(Near), FindTag(Near)) << Near;
    }
  }
  for (const std::string& Word : {std::string(), std::string("[Event"), std::string("\"?\"]"), std::string(63, 'a'), std::string(64, 'a'),
                                 std::string("[Ev\0nt", 6)}) {
    EXPECT_EQ(QuickFindTag(Word), FindTag(Word)) << Word;
  }
}

}  // namespace
