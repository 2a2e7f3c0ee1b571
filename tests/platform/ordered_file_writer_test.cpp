#include "platform/ordered_file_writer.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/test_files.h"

namespace {

// Pieces of Sizes, piece I made of the letter 'a' + I % 26.
std::vector<std::string> Pieces(const std::vector<size_t>& Sizes) {
  std::vector<std::string> P;
  for (size_t I = 0; I < Sizes.size(); ++I) P.emplace_back(Sizes[I], char('a' + I % 26));
  return P;
}

// Threads take pieces in turn and finish them in a scrambled order; piece GiveUpAt (when
// below the count) is given up.
void WriteOnThreads(OrderedFileWriter& W, const std::vector<std::string>& P, int Threads,
                    size_t GiveUpAt, std::vector<int>& Results) {
  Results.assign(P.size(), -1);
  std::vector<std::thread> T;
  for (int K = 0; K < Threads; ++K)
    T.emplace_back([&, K] {
      std::mt19937 Rng{unsigned(K)};
      for (size_t I = size_t(K); I < P.size(); I += size_t(Threads)) {
        std::this_thread::sleep_for(std::chrono::microseconds(Rng() % 200));
        if (I == GiveUpAt) {
          W.GiveUp(I);
        } else {
          Results[I] = W.Write(I, P[I]);
        }
      }
    });
  for (std::thread& Th : T) Th.join();
}

TEST(OrderedFileWriter, PiecesWrittenAtOnceOnManyThreadsLandInOrder) {
  TempDir Dir;
  std::mt19937 Rng(5);
  for (const int Threads : {1, 2, 3, 8, 15}) {
    for (int Round = 0; Round < 4; ++Round) {
      std::vector<size_t> Sizes(1 + Rng() % 60);
      for (size_t& S : Sizes) S = Rng() % 4 == 0 ? 0 : Rng() % 200000;
      const std::vector<std::string> P = Pieces(Sizes);
      TextFile F;
      ASSERT_TRUE(OpenForWriting(F, Dir / "out"));
      ASSERT_TRUE(WriteBytes(F, "head", 4));  // pending in F's buffer: written first
      std::string Want = "head";
      for (const std::string& S : P) Want += S;
      std::vector<int> Results;
      {
        OrderedFileWriter W(F);
        ASSERT_TRUE(W.Ok());
        WriteOnThreads(W, P, Threads, SIZE_MAX, Results);
        EXPECT_TRUE(W.Finish());
      }
      for (const int R : Results) EXPECT_EQ(R, 0);
      EXPECT_EQ(F.Offset, int64_t(Want.size()));
      ASSERT_TRUE(WriteBytes(F, "tail", 4));  // the file goes on after the pieces
      ASSERT_TRUE(CloseFile(F));
      EXPECT_TRUE(ReadWholeFile(Dir / "out") == Want + "tail") << Threads << " threads";
    }
  }
}

TEST(OrderedFileWriter, APieceGivenUpEndsTheFileBeforeIt) {
  TempDir Dir;
  const std::vector<std::string> P = Pieces({5000, 0, 70000, 3, 9000, 12, 40000, 8});
  for (const size_t At : {size_t(0), size_t(1), size_t(4), size_t(7)}) {
    for (const int Threads : {1, 3, 8}) {
      TextFile F;
      ASSERT_TRUE(OpenForWriting(F, Dir / "out"));
      std::vector<int> Results;
      {
        OrderedFileWriter W(F);
        WriteOnThreads(W, P, Threads, At, Results);
        EXPECT_TRUE(W.Finish());
      }
      std::string Want;
      for (size_t I = 0; I < At; ++I) Want += P[I];
      ASSERT_TRUE(WriteBytes(F, "rest", 4));
      ASSERT_TRUE(CloseFile(F));
      EXPECT_TRUE(ReadWholeFile(Dir / "out") == Want + "rest") << At << ", " << Threads;
      for (size_t I = 0; I < P.size(); ++I) {
        if (I == At) continue;
        EXPECT_EQ(Results[I], I < At ? 0 : ECANCELED) << At << ", " << I;
      }
    }
  }
}

TEST(OrderedFileWriter, AFailedWriteIsReported) {
  if (!PathExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TextFile F;
  OpenDescriptor(F, open("/dev/full", O_WRONLY | O_CLOEXEC), true);
  OrderedFileWriter W(F);
  EXPECT_EQ(W.Write(0, "abc"), ENOSPC);
  CloseFile(F);
}

TEST(WritesAtOffsets, OnlyARegularFileWrittenFromWhereItStands) {
  TempDir Dir;
  TextFile F;
  ASSERT_TRUE(OpenForWriting(F, Dir / "a"));
  EXPECT_TRUE(WritesAtOffsets(F));
  CloseFile(F);

  OpenDescriptor(F, open((Dir / "a").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC), true);
  EXPECT_FALSE(WritesAtOffsets(F)) << "appending";
  CloseFile(F);

  OpenDescriptor(F, open((Dir / "a").c_str(), O_WRONLY | O_CLOEXEC), true);
  lseek(F.Fd, 10, SEEK_SET);
  EXPECT_FALSE(WritesAtOffsets(F)) << "not where the record says";
  CloseFile(F);

  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);
  OpenDescriptor(F, Pipe[1], true);
  EXPECT_FALSE(WritesAtOffsets(F)) << "a pipe";
  CloseFile(F);
  close(Pipe[0]);

  std::string Memory;
  OpenMemorySink(F, Memory);
  EXPECT_FALSE(WritesAtOffsets(F)) << "memory";
  OpenCountingSink(F);
  EXPECT_FALSE(WritesAtOffsets(F)) << "counting";
}

}  // namespace
