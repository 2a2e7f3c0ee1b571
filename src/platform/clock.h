#pragma once
// Time of day, yielding, and a clock seed.
#include <cstdint>

void ReadTimeOfDay(int& Minute, int& Second, int& Hundredths);
void YieldProcessor();
uint32_t ClockSeed();
