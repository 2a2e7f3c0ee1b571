#pragma once
// Worker threads that take jobs in the order they were given and hand their results back in
// that same order, whatever order they finish in. The jobs share nothing through the pool:
// each worker is told its number, so that it can keep its own working state.
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/process_end.h"

// The workers for a requested count: 0 is one per core.
inline int WorkerCount(int Requested) {
  if (Requested > 0) return Requested;
  return std::max(1, int(std::thread::hardware_concurrency()));
}

template <class Job, class Result>
class OrderedPool {
 public:
  using RunFn = std::function<Result(Job&, int Worker)>;

  // MaxInFlight bounds the jobs given and not yet taken back, and with it the memory held.
  OrderedPool(int Workers, size_t MaxInFlight, RunFn Run)
      : MaxInFlight(std::max<size_t>(1, MaxInFlight)), Run(std::move(Run)) {
    const EndingSignalsHeld Held;  // the workers start without them, and keep it so
    for (int W = 0; W < Workers; ++W) Threads.emplace_back([this, W] { Work(W); });
  }
  // Jobs still waiting are dropped; the ones running finish first.
  ~OrderedPool() {
    {
      std::lock_guard Lock(M);
      Stopping = true;
    }
    WorkReady.notify_all();
    for (std::thread& T : Threads) T.join();
  }
  OrderedPool(const OrderedPool&) = delete;
  OrderedPool& operator=(const OrderedPool&) = delete;

  // Waits while MaxInFlight jobs are given and not taken back.
  void Submit(Job J) {
    std::unique_lock Lock(M);
    Room.wait(Lock, [this] { return Slots.size() < MaxInFlight; });
    Slots.push_back(Slot{std::move(J), std::nullopt});
    Lock.unlock();
    WorkReady.notify_one();
  }
  // The result of the oldest job not taken back, waiting for it; Pending() must not be 0.
  Result Take() {
    std::unique_lock Lock(M);
    Finished.wait(Lock, [this] { return Slots.front().R.has_value(); });
    Result R = std::move(*Slots.front().R);
    Slots.pop_front();
    --Started;
    Lock.unlock();
    Room.notify_one();
    return R;
  }
  size_t Pending() {
    std::lock_guard Lock(M);
    return Slots.size();
  }

 private:
  struct Slot {
    Job J;
    std::optional<Result> R;
  };

  void Work(int W) {
    std::unique_lock Lock(M);
    for (;;) {
      WorkReady.wait(Lock, [this] { return Stopping || Started < Slots.size(); });
      if (Stopping) return;
      Slot& S = Slots[Started++];  // a deque keeps its elements in place as it grows
      Lock.unlock();
      Result R = Run(S.J, W);
      Lock.lock();
      S.R = std::move(R);
      Finished.notify_all();
    }
  }

  const size_t MaxInFlight;
  const RunFn Run;
  std::mutex M;
  std::condition_variable WorkReady, Finished, Room;
  std::deque<Slot> Slots;  // given, not taken back; Slots[0, Started) are running or done
  size_t Started = 0;
  bool Stopping = false;
  std::vector<std::thread> Threads;
};
