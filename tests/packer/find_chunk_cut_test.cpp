#include "packer/find_chunk_cut.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FindChunkCut, OnlyBeforeATagLineAfterATrulyEmptyLine) {
  const struct {
    std::string Data;
    size_t From, Cut;
  } Cases[] = {
      {"1-0\n\n[E", 0, 5},
      {"1-0\r\n\r\n[E", 0, 7},
      {"1-0\n\r\n\r[E", 0, 7},     // LF CR twice
      {"1-0\r\r[E", 0, 5},         // CR alone ends a line
      {"1-0\n\n\n\n[E", 0, 7},     // several empty lines
      {"1-0\r\n[E", 0, NoChunkCut},   // one line end: no empty line
      {"1-0\n\r[E", 0, NoChunkCut},   // LF CR is one line end
      {"1-0\n \n[E", 0, NoChunkCut},  // a line of blanks is not truly empty
      {"1-0\n\nx[E", 0, NoChunkCut},  // "[" inside a line
      {"\n\n[E", 0, NoChunkCut},      // the run reaches back to the data's start
      {"[E]\n\n[F]\n\n[G", 0, 5},
      {"[E]\n\n[F]\n\n[G", 6, 10},    // the first at or past From
      {"[E]\n\n[F]\n\n[G", 11, NoChunkCut},
      {"1-0\n\n", 0, NoChunkCut},
      {"", 0, NoChunkCut},
  };
  for (const auto& C : Cases) EXPECT_EQ(FindChunkCut(C.Data, C.From), C.Cut) << C.Data;
}

TEST(FindChunkCut, TheInputEndsAtTheFirstCtrlZAndAChunkRunsToItsCut) {
  EXPECT_EQ(BeforeCtrlZ("a\n\x1a[b\n\n[c"), "a\n");
  EXPECT_EQ(BeforeCtrlZ("abc"), "abc");
  EXPECT_EQ(ChunkLength("[E]\n\n[F]\n\n[G", 3), 5u);
  EXPECT_EQ(ChunkLength("[E]\n\n[F]\n\n[G", 11), 12u);
}

}  // namespace
