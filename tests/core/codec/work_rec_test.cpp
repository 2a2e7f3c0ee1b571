/*
 * Checks what InitWorkRec leaves in a fresh record: buffers and game list allocated, a template of
 * 63 blanks, and the two sets of bytes that input text may not contain.
 */
#include <gtest/gtest.h>

#include "core/dictionary/move_table.h"
#include "core/codec/work_rec.h"

namespace {

TEST(InitWorkRec, BuildsBuffersTemplateAndReservedByteSets) {
  auto Work = std::make_unique<WorkRec>();
  InitWorkRec(*Work);
  EXPECT_EQ(Work->BufSize, 5000);
  EXPECT_NE(Work->GameBuf, nullptr);
  EXPECT_NE(Work->OutBuf, nullptr);
  EXPECT_NE(Work->GameList, nullptr);
  EXPECT_EQ(Work->TokenTemplate, std::string(63, ' '));

  // 222 is the 218 low bytes of move codes plus bytes 0 to 3; 158 is the 154 low bytes of tag
  // codes plus the same four.
  EXPECT_EQ(Work->MoveReservedBytes.count(), 222u);
  EXPECT_EQ(Work->TagReservedBytes.count(), 158u);
  // Literal move characters, LF and CR are free; so are the printable bytes in tag lines.
  for (const char C : std::string_view(MoveAlphabet))
    EXPECT_FALSE(Work->MoveReservedBytes[uint8_t(C)]) << C;
  for (int B : {10, 13}) {
    EXPECT_FALSE(Work->MoveReservedBytes[B]);
    EXPECT_FALSE(Work->TagReservedBytes[B]);
  }
  for (int B = 32; B <= 127; ++B) EXPECT_FALSE(Work->TagReservedBytes[B]) << B;
  for (int B : {0, 1, 2, 3, 9, 128, 255}) EXPECT_TRUE(Work->TagReservedBytes[B]) << B;
  for (int B : {0, 1, 2, 3, int('{'), int('('), int('$'), int('!'), int('*'), int('?'), int('P'), int('['), int('"')})
    EXPECT_TRUE(Work->MoveReservedBytes[B]) << B;
}

}  // namespace
