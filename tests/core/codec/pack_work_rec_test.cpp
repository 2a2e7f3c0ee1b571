/*
 * Checks that InitPackWorkRec, run on a fresh heap record, leaves a section buffer with BufSize
 * 5000 and a game list whose MaxGames entries are empty.
 */
#include "core/codec/pack_work_rec.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(InitPackWorkRec, MakesTheSectionBufferAndAnEmptyGameList) {
  const auto Work = std::make_unique<PackWorkRec>();
  InitPackWorkRec(*Work);
  EXPECT_EQ(Work->Buf.BufSize, 5000u);
  ASSERT_NE(Work->Buf.GameBuf, nullptr);
  ASSERT_NE(Work->Games.GameList, nullptr);
  EXPECT_EQ(Work->Games.GameCount, 0);
  for (int G = 0; G < MaxGames; ++G) ASSERT_FALSE(Work->Games.GameList[G]) << G;
}

}  // namespace
