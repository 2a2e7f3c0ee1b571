#include <sched.h>
#include <time.h>
#include <unistd.h>

#include "platform/clock.h"

void ReadTimeOfDay(int& Minute, int& Second, int& Hundredths) {
  timespec Now = {};
  clock_gettime(CLOCK_REALTIME, &Now);
  tm Local = {};
  localtime_r(&Now.tv_sec, &Local);
  Minute = Local.tm_min;
  Second = Local.tm_sec;
  Hundredths = int(Now.tv_nsec / 10000000);
}

void YieldProcessor() { sched_yield(); }

uint32_t ClockSeed() {
  timespec Now = {};
  clock_gettime(CLOCK_REALTIME, &Now);
  return uint32_t(Now.tv_sec) * 2654435761u ^ uint32_t(Now.tv_nsec) ^ uint32_t(getpid());
}

double MonotonicSeconds() {
  timespec Now = {};
  clock_gettime(CLOCK_MONOTONIC, &Now);
  return double(Now.tv_sec) + double(Now.tv_nsec) / 1e9;
}
