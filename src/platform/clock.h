#pragma once
// Time of day, yielding, and a clock seed.
#include <cstdint>

void ReadTimeOfDay(int& Minute, int& Second, int& Hundredths);
void YieldProcessor();
uint32_t ClockSeed();
// Seconds on a clock that only goes forward, from an unspecified start: for measuring.
double MonotonicSeconds();
