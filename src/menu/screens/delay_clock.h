#pragma once
// The clock arithmetic of Delay, apart from the real clock, so that readings can be fed in.
#include <cstdint>

using ReadTimeFn = void (*)(int& Minute, int& Second, int& Hundredths);
using YieldFn = void (*)();

// The time of day in whole tenths of a second, counted from the start of the hour, modulo 2^16.
// A minute below StartMinute belongs to the next hour.
uint16_t ClockTenths(int StartMinute, int Minute, int Second, int Hundredths);

// Tenths elapsed from Start to Now on that clock, modulo 2^16.
inline uint16_t TenthsSince(uint16_t Start, uint16_t Now) { return uint16_t(Now - Start); }

// Delay on the given clock: waits |Tenths| tenths, yielding 200 times between two readings.
void DelayOn(int16_t Tenths, ReadTimeFn ReadTime, YieldFn Yield);
