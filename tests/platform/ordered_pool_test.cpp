#include "platform/ordered_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

namespace {

TEST(OrderedPool, ResultsComeBackInTheOrderGivenWhateverOrderTheyFinish) {
  for (const int Workers : {1, 2, 3, 8}) {
    std::atomic<int> Running{0}, MostRunning{0};
    OrderedPool<int, int> Pool(Workers, 4, [&](int& J, int W) {
      EXPECT_GE(W, 0);
      EXPECT_LT(W, Workers);
      const int Now = ++Running;
      for (int M = MostRunning; Now > M && !MostRunning.compare_exchange_weak(M, Now);) {
      }
      // Later jobs finish first.
      std::this_thread::sleep_for(std::chrono::microseconds(50 * (J % 7)));
      --Running;
      return J * 10;
    });
    int Next = 0;
    for (int J = 0; J < 100; ++J) {
      if (Pool.Pending() == 4) {
        EXPECT_EQ(Pool.Take(), 10 * Next++);
      }
      Pool.Submit(J);
      EXPECT_LE(Pool.Pending(), 4u);
    }
    while (Pool.Pending() > 0) EXPECT_EQ(Pool.Take(), 10 * Next++);
    EXPECT_EQ(Next, 100);
    EXPECT_LE(MostRunning, Workers);
  }
}

TEST(OrderedPool, JobsNotTakenBackAreDroppedWhenThePoolEnds) {
  std::atomic<int> Ran{0};
  {
    OrderedPool<int, int> Pool(2, 50, [&](int& J, int) {
      ++Ran;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      return J;
    });
    for (int J = 0; J < 50; ++J) Pool.Submit(J);
    EXPECT_EQ(Pool.Take(), 0);
  }
  EXPECT_LT(Ran, 50);
  EXPECT_EQ(WorkerCount(3), 3);
  EXPECT_GE(WorkerCount(0), 1);
}

}  // namespace
