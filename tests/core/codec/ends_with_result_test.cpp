/*
 * Runs move lines through EndsWithResult: a result counts only as the whole last word, so "e4 1-0"
 * style endings pass while "e4 11-0" and "e4 1-0x" fail.
 */
#include <gtest/gtest.h>

#include "core/codec/ends_with_result.h"

namespace {

TEST(EndsWithResult, OnlyAResultAsLastWord) {
  const struct {
    const char* Line;
    bool Ends;
  } Cases[] = {
      {"1-0", true},
      {"0-1", true},
      {"1/2-1/2", true},
      {"Kh8 Qxf7# 1-0", true},
      {"e4 e5 0-1", true},
      {"e4 1/2-1/2", true},
      {"1-0 e4", false},  // a result that is not the last word
      {"e4 *", false},
      {"e4 1-0x", false},
      {"e4 x1-0", false},
      {"e4 1/2", false},
      {"e4 11-0", false},
      {"e4 21/2-1/2", false},
      {"e4 1-00", false},
      {"-0", false},
      {" 1-0", true},
      {"", false},
  };
  // EXPECT_EQ lets later cases run after a mismatch; the streamed line tells which one failed.
  for (const auto& C : Cases) EXPECT_EQ(EndsWithResult(C.Line), C.Ends) << C.Line;
}

}  // namespace
