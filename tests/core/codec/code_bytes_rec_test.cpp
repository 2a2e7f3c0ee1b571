/*
 * Pins down which bytes the dictionaries' codes take and which stay free as literal text,
 * separately for move lines and tag lines. Exact counts and checks of single bytes work together:
 * a byte that changes sides fails one or the other, even where no check names it.
 */
#include "core/codec/code_bytes_rec.h"

#include <gtest/gtest.h>

#include <string_view>

#include "core/dictionary/move_table.h"

namespace {

TEST(DictionaryCodeBytes, ReservedSetsHoldCodeBytesAndPageBytesButNoLiteral) {
  const CodeBytesRec& C = DictionaryCodeBytes();
  EXPECT_EQ(C.MoveReservedBytes.count(), 222u);
  // Bytes 32 to 127 are 96, and LF and CR make 98 free ones; 256 - 98 = 158, so every other byte
  // is reserved.
  EXPECT_EQ(C.TagReservedBytes.count(), 158u);
  // Literal move characters, LF and CR are free; so are the printable bytes in tag lines.
  for (const char Ch : std::string_view(MoveAlphabet))
    EXPECT_FALSE(C.MoveReservedBytes[uint8_t(Ch)]) << Ch;
  for (int B : {10, 13}) {
    EXPECT_FALSE(C.MoveReservedBytes[B]);
    EXPECT_FALSE(C.TagReservedBytes[B]);
  }
  for (int B = 32; B <= 127; ++B) EXPECT_FALSE(C.TagReservedBytes[B]) << B;
  for (int B : {0, 1, 2, 3, 9, 128, 255}) EXPECT_TRUE(C.TagReservedBytes[B]) << B;
  for (int B : {0, 1, 2, 3, int('{'), int('('), int('$'), int('!'), int('*'), int('?'), int('P'),
                int('['), int('"')})
    EXPECT_TRUE(C.MoveReservedBytes[B]) << B;
}

TEST(DictionaryCodeBytes, CodeByteSetsHoldOnlyTheDictionariesLowBytes) {
  const CodeBytesRec& C = DictionaryCodeBytes();
  // Four fewer than the 222 reserved bytes: 0 to 3 are reserved but are not code bytes. The tag
  // sets differ by the same four, 158 - 154.
  EXPECT_EQ(C.MoveCodeBytes.count(), 218u);
  EXPECT_EQ(C.TagCodeBytes.count(), 154u);
  for (int B : {0, 1, 2, 3, 10, 13}) {
    EXPECT_FALSE(C.MoveCodeBytes[B]) << B;
    EXPECT_FALSE(C.TagCodeBytes[B]) << B;
  }
  for (const char* Ch = MoveAlphabet; *Ch; ++Ch) EXPECT_FALSE(C.MoveCodeBytes[uint8_t(*Ch)]) << *Ch;
  for (int B = 32; B <= 127; ++B) EXPECT_FALSE(C.TagCodeBytes[B]) << B;
  // Every code byte is reserved: text may never hold one literally.
  EXPECT_EQ(C.MoveCodeBytes & ~C.MoveReservedBytes, ByteSet());
  EXPECT_EQ(C.TagCodeBytes & ~C.TagReservedBytes, ByteSet());
}

}  // namespace
