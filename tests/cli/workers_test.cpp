#include <gtest/gtest.h>

#include "cli/file_operations.h"
#include "platform/ordered_pool.h"

// Workers cost more to start than a small file takes alone; a number asked for is kept.
TEST(CliWorkers, SmallKnownInputsRunOnTheMainThreadUnlessANumberIsAsked) {
  const int Cores = WorkerCount(0);
  const struct {
    unsigned Threads;
    int64_t Size;
    int Workers;
  } Cases[] = {
      {0, 0, 1},
      {0, vorlane::SmallInputBytes - 1, 1},
      {0, vorlane::SmallInputBytes, Cores},
      {0, -1, Cores},  // a pipe: its length is not known
      {3, 10, 3},
      {1, vorlane::SmallInputBytes * 10, 1},
  };
  for (const auto& C : Cases) {
    CliOptions Options;
    Options.Threads = C.Threads;
    EXPECT_EQ(CliWorkers(Options, C.Size), C.Workers) << C.Threads << " " << C.Size;
  }
}
