// A pause in tenths of a second that lets other programs run meanwhile. Only the minute,
// second and hundredths of the clock are read; the hour is not.
#include "menu/screens/delay_clock.h"

uint16_t ClockTenths(int StartMinute, int Minute, int Second, int Hundredths) {
  if (Minute < StartMinute) Minute += 60;  // the hour has turned since the start
  return uint16_t(((Minute * 60 + Second) * 10 + Hundredths / 10) & 0xFFFF);
}

void DelayOn(int16_t Tenths, ReadTimeFn ReadTime, YieldFn Yield) {
  const uint16_t Wait = Tenths < 0 ? uint16_t(-int32_t(Tenths)) : uint16_t(Tenths);
  int M0 = 0, S = 0, H = 0;
  ReadTime(M0, S, H);
  const uint16_t Start = ClockTenths(M0, M0, S, H);
  uint16_t Now = Start;
  while (TenthsSince(Start, Now) < Wait) {
    int M = 0;
    ReadTime(M, S, H);
    for (int I = 0; I < 200; ++I) Yield();
    Now = ClockTenths(M0, M, S, H);
  }
}
